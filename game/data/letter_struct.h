#pragma once
// The records of letters, postcards and letter rewards shared by the game text, the save record, the
// letter draw and the mail windows.

#include <memory>
#include <string>

enum class LetterType : int { PollLetter = 1, PostCard = 2, SpecialLetter = 9999 };

// A letter or postcard as handed to the mail windows.
class MailInfo {
public:
    std::string Title;
    std::string Content;
    std::string Inscriber;  // the closing line
    int Id = 0;             // number from 1
};

// A story letter of the collection. Owned and new marks are set from the save record.
struct LetterStruct {
    LetterStruct() = default;
    LetterStruct(std::string title, std::string content, std::string end)
        : Title(std::move(title)), Content(std::move(content)), End(std::move(end)) {}

    std::string Title;
    std::string Content;
    std::string End;  // the closing line
    bool IsOwner = false;
    bool IsNew = false;
};

// A postcard of the collection. Id and ResId are set once it is owned.
struct PostCardStruct {
    PostCardStruct() = default;
    PostCardStruct(int id, std::string content) : Id(id), Content(std::move(content)) {}

    int Id = 0;     // the postcard's number once owned; 0 before
    int ResId = 1;  // picture number once owned; 1 before
    bool IsOwner = false;
    bool IsNew = false;  // owned and not yet seen
    std::string Content;
};

// One letter type of the letter control table, and later a drawn letter.
struct LetterAwardStruct {
    int RandomRate = 0;
    int Multiple = 0;
    int AdAwardMul = 0;
    LetterType AwardLetter = static_cast<LetterType>(0);
    std::string LetterEarnings;
    std::shared_ptr<MailInfo> Content;  // may be absent
    std::string FireworkName;
    int Combo = 0;
    float Times = 0;
    int LetterResNumber = 0;
};

// One ad reward multiple offered when a letter is collected by video.
struct LetterAdAwardStruct {
    int ID = 0;  // the table's type number, 3 or more
    int RandomRate = 0;
    int Multiple = 0;
};
