#include "engine/text/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <system_error>

#include "engine/core/log.h"
#include "engine/text/utf8.h"

namespace engine {
namespace {

// Light hinting snaps outlines vertically only, which keeps CJK strokes crisp at small sizes without
// the distorted shapes of full hinting. Outlines only: synthesised styles transform the outline.
constexpr FT_Int32 kLoadFlags = FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT;

// tan(about 11.3 degrees) in 16.16: the slant of a synthesised italic.
constexpr FT_Fixed kItalicShear = 0x3333;

std::atomic<FontId> gNextFontId{1};

std::string FreeTypeError(FT_Error error) {
    const char* text = FT_Error_String(error);
    char code[32];
    std::snprintf(code, sizeof code, "FreeType error 0x%02X", static_cast<unsigned>(error));
    return text != nullptr ? std::string(text) + " (" + code + ")" : std::string(code);
}

void LogFontError(std::string_view label, std::string_view what) {
    std::string line = "TEXT: cannot load font ";
    line.append(label).append(": ").append(what);
    LogLine(LogSeverity::Error, line);
}

int RoundToPixels(FT_Pos value26_6) {
    return static_cast<int>((value26_6 + 32) >> 6);
}

}  // namespace

struct Font::Impl {
    struct Face {
        FT_Face face = nullptr;
        std::vector<std::uint8_t> bytes;  // the memory FreeType reads a face from, if any
        int pixelSize = 0;                // the size last set on the face
        bool hasKerning = false;
    };

    ~Impl() {
        for (Face& face : faces) {
            FT_Done_Face(face.face);
        }
        if (library != nullptr) {
            FT_Done_FreeType(library);
        }
    }

    // Opens a face from a file (bytes empty) or from memory; logs and returns false on failure.
    bool AddFace(const std::filesystem::path& path, std::vector<std::uint8_t> bytes, int faceIndex,
                 std::string_view label) {
        FT_Face face = nullptr;
        FT_Error error = 0;
        if (faceIndex < 0) {
            LogFontError(label, "face index " + std::to_string(faceIndex) + " is negative");
            return false;
        }
        if (bytes.empty()) {
            std::error_code ignored;
            if (!std::filesystem::is_regular_file(path, ignored)) {
                LogFontError(label, "no such file");
                return false;
            }
            error = FT_New_Face(library, path.c_str(), faceIndex, &face);
        } else {
            error = FT_New_Memory_Face(library, bytes.data(), static_cast<FT_Long>(bytes.size()), faceIndex,
                                       &face);
        }
        if (error != 0) {
            LogFontError(label, FreeTypeError(error));
            return false;
        }
        if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) {
            FT_Done_Face(face);
            LogFontError(label, "not a scalable font");
            return false;
        }
        if (faces.empty()) {
            familyName = face->family_name != nullptr ? face->family_name : "";
        }
        // Moving the vector keeps its heap buffer, so the memory face stays valid.
        faces.push_back(Face{face, std::move(bytes), 0, FT_HAS_KERNING(face) != 0});
        return true;
    }

    FT_Face SizedFace(std::uint16_t index, int pixelSize) {
        Face& face = faces[index];
        if (face.pixelSize != pixelSize) {
            if (FT_Set_Pixel_Sizes(face.face, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
                return nullptr;
            }
            face.pixelSize = pixelSize;
        }
        return face.face;
    }

    // Loads a glyph's outline at a size into the face's slot; null when it cannot be loaded.
    FT_Face Load(GlyphRef glyph, int pixelSize) {
        FT_Face face = SizedFace(glyph.face, pixelSize);
        if (face == nullptr || FT_Load_Glyph(face, glyph.index, kLoadFlags) != 0 ||
            face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) {
            return nullptr;
        }
        return face;
    }

    // How much wider a synthesised bold glyph is, in 26.6 pixels: 1/24 em, the strength FreeType's
    // own emboldening uses.
    static FT_Pos BoldStrength(FT_Face face) {
        return FT_MulFix(face->units_per_EM, face->size->metrics.y_scale) / 24;
    }

    static void ApplyStyle(FT_Face face, GlyphStyle style) {
        FT_Outline& outline = face->glyph->outline;
        if (IsBold(style)) {
            // The outline grows by half the strength on each side; the shift keeps the left side
            // bearing where it was.
            const FT_Pos strength = BoldStrength(face);
            FT_Outline_Embolden(&outline, strength);
            FT_Outline_Translate(&outline, strength / 2, 0);
        }
        if (IsItalic(style)) {
            FT_Matrix shear{0x10000, kItalicShear, 0, 0x10000};
            FT_Outline_Transform(&outline, &shear);
        }
    }

    FT_Library library = nullptr;
    std::vector<Face> faces;
    std::string familyName;
    FontId id = gNextFontId.fetch_add(1);
};

Font::Font(std::unique_ptr<Impl> impl) : mImpl(std::move(impl)) {}
Font::~Font() = default;

std::unique_ptr<Font> Font::LoadFile(const std::filesystem::path& path, int faceIndex) {
    auto impl = std::make_unique<Impl>();
    if (const FT_Error error = FT_Init_FreeType(&impl->library); error != 0) {
        LogFontError(path.string(), FreeTypeError(error));
        return nullptr;
    }
    if (!impl->AddFace(path, {}, faceIndex, path.string())) {
        return nullptr;
    }
    return std::unique_ptr<Font>(new Font(std::move(impl)));
}

std::unique_ptr<Font> Font::LoadBytes(std::vector<std::uint8_t> bytes, int faceIndex,
                                      std::string_view label) {
    auto impl = std::make_unique<Impl>();
    if (const FT_Error error = FT_Init_FreeType(&impl->library); error != 0) {
        LogFontError(label, FreeTypeError(error));
        return nullptr;
    }
    if (bytes.empty()) {
        LogFontError(label, "no data");
        return nullptr;
    }
    if (!impl->AddFace({}, std::move(bytes), faceIndex, label)) {
        return nullptr;
    }
    return std::unique_ptr<Font>(new Font(std::move(impl)));
}

bool Font::AddFallbackFile(const std::filesystem::path& path, int faceIndex) {
    return mImpl->AddFace(path, {}, faceIndex, path.string());
}

bool Font::AddFallbackBytes(std::vector<std::uint8_t> bytes, int faceIndex, std::string_view label) {
    if (bytes.empty()) {
        LogFontError(label, "no data");
        return false;
    }
    return mImpl->AddFace({}, std::move(bytes), faceIndex, label);
}

FontId Font::Id() const {
    return mImpl->id;
}
const std::string& Font::FamilyName() const {
    return mImpl->familyName;
}
int Font::FaceCount() const {
    return static_cast<int>(mImpl->faces.size());
}

bool Font::HasGlyph(char32_t codepoint) const {
    return std::any_of(mImpl->faces.begin(), mImpl->faces.end(), [codepoint](const Impl::Face& face) {
        return FT_Get_Char_Index(face.face, codepoint) != 0;
    });
}

LineMetrics Font::Line(int pixelSize) const {
    const FT_Face face = mImpl->faces.front().face;
    const double scale = static_cast<double>(std::max(pixelSize, 1)) / face->units_per_EM;
    LineMetrics line;
    line.ascender = static_cast<int>(std::ceil(face->ascender * scale));
    line.descender = static_cast<int>(std::floor(face->descender * scale));
    line.lineHeight =
        std::max(static_cast<int>(std::lround(face->height * scale)), line.ascender - line.descender);
    return line;
}

GlyphRef Font::Resolve(char32_t codepoint) const {
    for (char32_t wanted : {codepoint, kReplacementCharacter}) {
        for (std::size_t i = 0; i < mImpl->faces.size(); ++i) {
            if (const FT_UInt index = FT_Get_Char_Index(mImpl->faces[i].face, wanted); index != 0) {
                return GlyphRef{static_cast<std::uint16_t>(i), index};
            }
        }
    }
    return GlyphRef{};
}

int Font::Advance(GlyphRef glyph, int pixelSize, GlyphStyle style) {
    const FT_Face face = mImpl->Load(glyph, pixelSize);
    if (face == nullptr) {
        return 0;
    }
    // The advance needs no outline work: a shear leaves it alone and bold adds its strength.
    return RoundToPixels(face->glyph->advance.x + (IsBold(style) ? Impl::BoldStrength(face) : 0));
}

bool Font::Render(GlyphRef glyph, int pixelSize, GlyphStyle style, GlyphBitmap& out) {
    out.width = out.height = out.bearingX = out.bearingY = 0;
    out.pixels.clear();
    const FT_Face face = mImpl->Load(glyph, pixelSize);
    if (face == nullptr) {
        return false;
    }
    Impl::ApplyStyle(face, style);
    FT_GlyphSlot slot = face->glyph;
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) {
        return false;
    }
    const FT_Bitmap& bitmap = slot->bitmap;
    out.width = static_cast<int>(bitmap.width);
    out.height = static_cast<int>(bitmap.rows);
    out.bearingX = slot->bitmap_left;
    out.bearingY = slot->bitmap_top;
    out.pixels.resize(static_cast<std::size_t>(out.width) * out.height);
    // A negative pitch means FreeType stored the rows bottom up; either way copy top row first.
    for (int row = 0; row < out.height; ++row) {
        const int sourceRow = bitmap.pitch >= 0 ? row : out.height - 1 - row;
        const std::uint8_t* source =
            bitmap.buffer + static_cast<std::ptrdiff_t>(sourceRow) * std::abs(bitmap.pitch);
        std::copy_n(source, out.width, out.pixels.begin() + static_cast<std::ptrdiff_t>(row) * out.width);
    }
    return true;
}

int Font::Kerning(GlyphRef left, GlyphRef right, int pixelSize) const {
    if (left.face != right.face) {
        return 0;
    }
    const Impl::Face& face = mImpl->faces[left.face];
    if (!face.hasKerning) {
        return 0;
    }
    // Unscaled kerning needs no size switch; scaling it here gives the same value at any size.
    FT_Vector kerning{0, 0};
    if (FT_Get_Kerning(face.face, left.index, right.index, FT_KERNING_UNSCALED, &kerning) != 0) {
        return 0;
    }
    return static_cast<int>(
        std::lround(static_cast<double>(kerning.x) * pixelSize / face.face->units_per_EM));
}

}  // namespace engine
