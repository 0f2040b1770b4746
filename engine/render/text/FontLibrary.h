#pragma once

#include "engine/render/Texture.h"
#include "engine/render/text/GlyphAtlas.h"

#include <array>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

struct _TTF_Font;

namespace engine {

// A glyph of one face at one size: how far it moves the pen and where its bitmap sits, in whole pixels from
// the pen on the baseline (y up). Glyphs without ink (spaces) have no bitmap and no page.
struct GlyphInfo
{
    int Advance = 0;
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    TextureId Page = kNoTexture;
    glm::vec2 UvMin{0.0f};
    glm::vec2 UvMax{0.0f};
};

// One opened font file, shared by the faces of every size and synthetic style made from it: FreeType and
// harfbuzz keep their tables once per file, and a face sets the size and style it needs before each use.
struct FontFile
{
    _TTF_Font* Font = nullptr;
    int PixelSize = 0;
    int Style = 0;
};

// One font file at one pixel size, with its line metrics and the glyphs drawn so far. A code point the
// font lacks (Chinese in DejaVu Sans) shows the font's missing-glyph box.
class FontFace
{
public:
    // `file` must outlive the face; `syntheticStyle` are SDL_ttf style bits for a variant without its own
    // file.
    FontFace(FontFile& file, int pixelSize, int syntheticStyle, GlyphAtlas& atlas);
    ~FontFace() = default;
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    int PixelSize() const { return m_PixelSize; }
    // Pixels above and below (negative) the baseline, and from one baseline to the next.
    int Ascent() const { return m_Ascent; }
    int Descent() const { return m_Descent; }
    int LineSkip() const { return m_LineSkip; }

    // The glyph, drawn into the atlas on first use.
    const GlyphInfo& Glyph(char32_t code);
    // Extra pen movement between two code points of this face.
    int Kerning(char32_t previous, char32_t code);
    // Forgets every glyph (after the atlas lost its pages).
    void ClearGlyphs();

private:
    GlyphInfo Rasterise(char32_t code);
    // Points the shared file at this face's size and style.
    _TTF_Font* Use();

    FontFile& m_File;
    int m_PixelSize = 0;
    int m_Style = 0;
    int m_Ascent = 0;
    int m_Descent = 0;
    int m_LineSkip = 0;
    bool m_HasKerning = false;
    GlyphAtlas& m_Atlas;
    std::array<GlyphInfo, 128> m_Ascii{};
    std::array<bool, 128> m_AsciiReady{};
    std::unordered_map<char32_t, GlyphInfo> m_Others;
    // Pairs of ASCII letters in a flat table made at the first look-up (kNoKerning until asked), the rest
    // in a map: laying out a text looks up every pair of it.
    static constexpr std::int16_t kNoKerning = INT16_MIN;
    std::vector<std::int16_t> m_AsciiKerning;
    std::unordered_map<std::uint64_t, int> m_Kerning;
};

// The font files of one family, by file name, for its four styles.
struct FontFamily
{
    std::string Regular;
    std::string Bold;
    std::string Italic;
    std::string BoldItalic;
};

// The folders font files are looked for in: `Folders` in order, then (with SystemFolders) the places
// Linux distributions keep DejaVu.
struct FontSearch
{
    std::vector<std::filesystem::path> Folders;
    bool SystemFolders = true;
};

// The process's fonts: families by name ("default" is DejaVu Sans, "bold" its bold cut), found by file name
// in a list of folders, opened with SDL_ttf once per file and drawn into one shared glyph atlas. Needs no
// window. A style whose file is missing is made from the family's regular file (SDL_ttf's synthetic bold or
// slant); a family without a regular file falls back to "default". When no file is found at all, the error
// is logged once with every path tried and text draws nothing. Main thread only.
class FontLibrary
{
public:
    static FontLibrary& Instance();

    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The face of a family (unknown names mean "default") in a style at a pixel size (clamped to 1..400);
    // null when no font file can be found.
    FontFace* Face(std::string_view family, bool bold, bool italic, int pixelSize);

    // Adds or replaces a family; faces already open stay as they are until Configure.
    void Register(std::string name, FontFamily family);
    // Changes where files are looked for and closes every face.
    void Configure(FontSearch search);
    const FontSearch& Search() const { return m_Search; }

    // Checks that the atlas still has its pages (a test may have cleared the TextureStore) and starts the
    // glyph caches afresh when it has not. Also keeps the cache bounded: past a dozen atlas pages or four
    // dozen faces, the faces not asked for lately are closed and the glyphs drawn again as texts need them.
    // Called before a text is laid out, never while one is.
    void CheckAtlas();
    GlyphAtlas& Atlas() { return m_Atlas; }
    // Changes whenever text laid out before may now look different or point at pages that have gone: the
    // atlas reset, a family registered, the folders changed. Caches of laid-out text compare it.
    std::uint64_t Generation() const { return m_Atlas.Generation() + m_FontChanges; }
    std::size_t FaceCount() const { return m_Faces.size(); }

private:
    struct Resolved
    {
        std::filesystem::path Path;
        int SyntheticStyle = 0;
        bool Found = false;
    };

    const Resolved& Resolve(std::string_view family, int style);
    Resolved Find(const std::string& familyName, int style, std::vector<std::string>& tried) const;
    std::vector<std::filesystem::path> Folders() const;
    FontFile* OpenFile(const std::filesystem::path& path);
    void CloseFaces();
    void ForgetRecent();
    void TrimCache();

    bool m_TtfReady = false;
    std::uint64_t m_FontChanges = 0;
    FontSearch m_Search;
    std::map<std::string, FontFamily, std::less<>> m_Families;
    // By family name and style bits.
    std::map<std::pair<std::string, int>, Resolved, std::less<>> m_Resolved;
    // Families whose missing files were logged, so the error comes once.
    std::set<std::string, std::less<>> m_Reported;
    // Font files SDL_ttf could not open, so the error comes once and the file is not read again.
    std::set<std::string, std::less<>> m_Unopenable;
    // By path; opened once, kept until Configure.
    std::map<std::string, FontFile, std::less<>> m_Files;
    // By font file, synthetic style and pixel size.
    std::map<std::tuple<std::string, int, int>, std::unique_ptr<FontFace>> m_Faces;
    // The faces asked for last, which text runs (and best fit, trying sizes) ask for again and again.
    struct Recent
    {
        std::string Family;
        int Style = -1;
        int PixelSize = 0;
        FontFace* Face = nullptr;
    };
    std::array<Recent, 8> m_Recent;
    std::size_t m_NextRecent = 0;
    GlyphAtlas m_Atlas;
};

} // namespace engine
