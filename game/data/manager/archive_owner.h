#pragma once
// What the save record needs from the data manager that owns it. DataMgr implements it; tests give a
// record a small stand-in.

#include <string>

class ConfigTables;

class ArchiveOwner {
public:
    // The loaded configuration tables (the game text's postcard and letter marks are written through
    // them). Valid for the owner's lifetime.
    virtual ConfigTables& Tables() = 0;
    // DataMgr.Save: writes the record (file and key-value copy) when it can be saved.
    virtual void Save() = 0;
    // DataMgr.ReadyGame: hands the prepared record to the game.
    virtual void ReadyGame() = 0;
    // The app version reported by the native side.
    virtual std::string GetAppVersion() = 0;
    // The plain copy of the record in the key-value settings ("djicq"); "" when there is none.
    virtual std::string ReadArchiveCopy() = 0;

protected:
    ~ArchiveOwner() = default;
};
