#include "engine/render/text/FontLibrary.h"

#include "engine/core/Log.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <algorithm>
#include <cstring>
#include <optional>
#include <tuple>
#include <vector>

namespace engine {

namespace {

// Glyphs larger than a phone screen shows are never meant, and every size costs a face and atlas space.
constexpr int kMaxPixelSize = 400;
// Past these the glyph cache starts again with only the faces texts asked for last: every other face is
// closed and the atlas pages are released.
constexpr int kMaxAtlasPages = 12;
constexpr std::size_t kMaxFaces = 48;
constexpr char32_t kMissingGlyph = 0xFFFFFFFF;

const std::filesystem::path kSystemFolders[] = {
    "/usr/share/fonts/truetype/dejavu", // Debian, Ubuntu
    "/usr/share/fonts/dejavu",          // Fedora
    "/usr/share/fonts/TTF",             // Arch
    "/usr/share/fonts/dejavu-sans-fonts",
    "/usr/local/share/fonts",
};

const std::string& FileFor(const FontFamily& family, int style)
{
    switch (style) {
    case TTF_STYLE_BOLD:
        return family.Bold;
    case TTF_STYLE_ITALIC:
        return family.Italic;
    case TTF_STYLE_BOLD | TTF_STYLE_ITALIC:
        return family.BoldItalic;
    default:
        return family.Regular;
    }
}

// A surface's alpha channel as one byte a pixel, and the box of its inked pixels.
struct Coverage
{
    std::vector<std::uint8_t> Alpha;
    int Width = 0;
    int MinX = 0;
    int MinY = 0;
    int MaxX = -1;
    int MaxY = -1;
};

Coverage ReadCoverage(SDL_Surface& surface)
{
    Coverage coverage;
    coverage.Width = surface.w;
    coverage.MinX = surface.w;
    coverage.MinY = surface.h;
    coverage.Alpha.resize(static_cast<std::size_t>(surface.w) * static_cast<std::size_t>(surface.h));
    SDL_LockSurface(&surface);
    for (int y = 0; y < surface.h; ++y) {
        const auto* row =
            static_cast<const std::uint8_t*>(surface.pixels) + static_cast<std::ptrdiff_t>(y) * surface.pitch;
        for (int x = 0; x < surface.w; ++x) {
            std::uint32_t pixel = 0;
            std::memcpy(&pixel, row + x * 4, 4);
            const auto alpha = static_cast<std::uint8_t>(pixel >> 24);
            coverage.Alpha[static_cast<std::size_t>(y * surface.w + x)] = alpha;
            if (alpha != 0) {
                coverage.MinX = std::min(coverage.MinX, x);
                coverage.MaxX = std::max(coverage.MaxX, x);
                coverage.MinY = std::min(coverage.MinY, y);
                coverage.MaxY = std::max(coverage.MaxY, y);
            }
        }
    }
    SDL_UnlockSurface(&surface);
    return coverage;
}

// The glyph drawn by SDL_ttf, as coverage.
std::optional<Coverage> DrawCoverage(TTF_Font* font, char32_t code)
{
    SDL_Surface* surface = TTF_RenderGlyph32_Blended(font, code, SDL_Color{255, 255, 255, 255});
    if (surface == nullptr) {
        return std::nullopt;
    }
    SDL_Surface* argb = surface->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? surface
                            : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    std::optional<Coverage> coverage;
    if (argb != nullptr) {
        coverage = ReadCoverage(*argb);
    }
    if (argb != surface) {
        SDL_FreeSurface(argb);
    }
    SDL_FreeSurface(surface);
    return coverage;
}

} // namespace

FontFace::FontFace(FontFile& file, int pixelSize, int syntheticStyle, GlyphAtlas& atlas)
    : m_File(file), m_PixelSize(pixelSize), m_Style(syntheticStyle), m_Atlas(atlas)
{
    TTF_Font* font = Use();
    m_Ascent = TTF_FontAscent(font);
    m_Descent = TTF_FontDescent(font);
    m_LineSkip = TTF_FontLineSkip(font);
    m_HasKerning = TTF_GetFontKerning(font) != 0;
}

_TTF_Font* FontFace::Use()
{
    // Each change flushes SDL_ttf's own glyph cache; the glyphs kept here make that rare.
    if (m_File.PixelSize != m_PixelSize) {
        TTF_SetFontSize(m_File.Font, m_PixelSize);
        m_File.PixelSize = m_PixelSize;
    }
    if (m_File.Style != m_Style) {
        TTF_SetFontStyle(m_File.Font, m_Style);
        m_File.Style = m_Style;
    }
    return m_File.Font;
}

const GlyphInfo& FontFace::Glyph(char32_t code)
{
    if (code < m_Ascii.size()) {
        if (!m_AsciiReady[code]) {
            m_Ascii[code] = Rasterise(code);
            m_AsciiReady[code] = true;
        }
        return m_Ascii[code];
    }
    if (const auto found = m_Others.find(code); found != m_Others.end()) {
        return found->second;
    }
    // Every code point the font lacks shares the one missing-glyph box.
    if (!TTF_GlyphIsProvided32(m_File.Font, code)) {
        if (const auto found = m_Others.find(kMissingGlyph); found != m_Others.end()) {
            return m_Others.emplace(code, found->second).first->second;
        }
        const GlyphInfo& missing = m_Others.emplace(kMissingGlyph, Rasterise(code)).first->second;
        return m_Others.emplace(code, missing).first->second;
    }
    return m_Others.emplace(code, Rasterise(code)).first->second;
}

int FontFace::Kerning(char32_t previous, char32_t code)
{
    if (!m_HasKerning) {
        return 0;
    }
    if (previous < m_Ascii.size() && code < m_Ascii.size()) {
        if (m_AsciiKerning.empty()) {
            m_AsciiKerning.assign(m_Ascii.size() * m_Ascii.size(), kNoKerning);
        }
        std::int16_t& kept = m_AsciiKerning[previous * m_Ascii.size() + code];
        if (kept == kNoKerning) {
            kept = static_cast<std::int16_t>(TTF_GetFontKerningSizeGlyphs32(Use(), previous, code));
        }
        return kept;
    }
    const std::uint64_t key = (static_cast<std::uint64_t>(previous) << 32) | code;
    if (const auto found = m_Kerning.find(key); found != m_Kerning.end()) {
        return found->second;
    }
    const int kerning = TTF_GetFontKerningSizeGlyphs32(Use(), previous, code);
    m_Kerning.emplace(key, kerning);
    return kerning;
}

void FontFace::ClearGlyphs()
{
    m_AsciiReady.fill(false);
    m_Others.clear();
}

GlyphInfo FontFace::Rasterise(char32_t code)
{
    GlyphInfo glyph;
    int minX = 0;
    int maxX = 0;
    int minY = 0;
    int maxY = 0;
    if (TTF_GlyphMetrics32(Use(), code, &minX, &maxX, &minY, &maxY, &glyph.Advance) != 0) {
        return glyph;
    }
    const std::optional<Coverage> coverage = DrawCoverage(Use(), code);
    if (!coverage || coverage->MaxX < coverage->MinX) {
        return glyph;
    }
    // SDL_ttf puts the pen at the surface's left edge, moved right by a negative left bearing, and the
    // baseline `ascent` rows below its top.
    glyph.Left = coverage->MinX + std::min(0, minX);
    glyph.Top = m_Ascent - coverage->MinY;
    glyph.Width = coverage->MaxX - coverage->MinX + 1;
    glyph.Height = coverage->MaxY - coverage->MinY + 1;
    const std::uint8_t* first = coverage->Alpha.data() +
                                static_cast<std::ptrdiff_t>(coverage->MinY) * coverage->Width +
                                coverage->MinX;
    // The face lives as long as the atlas pages holding its glyphs (closing faces resets the atlas), so a
    // page painted later can draw the glyph again.
    const GlyphAtlas::Placement placement = m_Atlas.Add(
        glyph.Width, glyph.Height, first, coverage->Width,
        [this, code, width = glyph.Width, height = glyph.Height](std::uint8_t* target, int pitch) {
            const std::optional<Coverage> again = DrawCoverage(Use(), code);
            if (!again) {
                return;
            }
            for (int row = 0; row < height && again->MinY + row <= again->MaxY; ++row) {
                const std::uint8_t* source = again->Alpha.data() +
                                             static_cast<std::ptrdiff_t>(again->MinY + row) * again->Width +
                                             again->MinX;
                std::copy(source, source + std::min(width, again->MaxX - again->MinX + 1),
                          target + static_cast<std::ptrdiff_t>(row) * pitch);
            }
        });
    glyph.Page = placement.Page;
    glyph.UvMin = placement.UvMin;
    glyph.UvMax = placement.UvMax;
    return glyph;
}

FontLibrary& FontLibrary::Instance()
{
    static FontLibrary library;
    return library;
}

FontLibrary::FontLibrary()
{
    m_Families["default"] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf",
                             "DejaVuSans-BoldOblique.ttf"};
    m_Families["bold"] = {"DejaVuSans-Bold.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-BoldOblique.ttf",
                          "DejaVuSans-BoldOblique.ttf"};
}

FontLibrary::~FontLibrary()
{
    CloseFaces();
    if (m_TtfReady) {
        TTF_Quit();
    }
}

FontFace* FontLibrary::Face(std::string_view family, bool bold, bool italic, int pixelSize)
{
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    const int style = (bold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0);
    for (const Recent& recent : m_Recent) {
        if (recent.Face != nullptr && recent.Style == style && recent.PixelSize == pixelSize &&
            recent.Family == family) {
            return recent.Face;
        }
    }
    const Resolved& resolved = Resolve(family, style);
    if (!resolved.Found) {
        return nullptr;
    }
    auto key = std::make_tuple(resolved.Path.string(), resolved.SyntheticStyle, pixelSize);
    auto found = m_Faces.find(key);
    if (found == m_Faces.end()) {
        if (m_Unopenable.contains(std::get<0>(key))) {
            return nullptr;
        }
        FontFile* file = OpenFile(resolved.Path);
        if (file == nullptr) {
            return nullptr;
        }
        found = m_Faces
                    .emplace(std::move(key),
                             std::make_unique<FontFace>(*file, pixelSize, resolved.SyntheticStyle, m_Atlas))
                    .first;
    }
    m_Recent[m_NextRecent] = {std::string(family), style, pixelSize, found->second.get()};
    m_NextRecent = (m_NextRecent + 1) % m_Recent.size();
    return found->second.get();
}

void FontLibrary::Register(std::string name, FontFamily family)
{
    std::erase_if(m_Resolved, [&name](const auto& entry) { return entry.first.first == name; });
    m_Families[std::move(name)] = std::move(family);
    ForgetRecent();
    ++m_FontChanges;
}

void FontLibrary::Configure(FontSearch search)
{
    CloseFaces();
    // Pages painted on demand draw their glyphs with the faces just closed.
    m_Atlas.Reset();
    ++m_FontChanges;
    m_Search = std::move(search);
    m_Resolved.clear();
    m_Reported.clear();
    m_Unopenable.clear();
}

void FontLibrary::CheckAtlas()
{
    if (!m_Atlas.Intact()) {
        m_Atlas.Reset();
        for (auto& entry : m_Faces) {
            entry.second->ClearGlyphs();
        }
        return;
    }
    if (m_Atlas.PageCount() > kMaxAtlasPages || m_Faces.size() > kMaxFaces) {
        TrimCache();
    }
}

void FontLibrary::TrimCache()
{
    std::erase_if(m_Faces, [this](const auto& entry) {
        return std::none_of(m_Recent.begin(), m_Recent.end(),
                            [&](const Recent& recent) { return recent.Face == entry.second.get(); });
    });
    m_Atlas.Reset();
    for (auto& entry : m_Faces) {
        entry.second->ClearGlyphs();
    }
}

const FontLibrary::Resolved& FontLibrary::Resolve(std::string_view family, int style)
{
    const std::string name = m_Families.contains(family) ? std::string(family) : "default";
    const auto key = std::make_pair(name, style);
    if (const auto found = m_Resolved.find(key); found != m_Resolved.end()) {
        return found->second;
    }
    std::vector<std::string> tried;
    Resolved resolved = Find(name, style, tried);
    if (!resolved.Found && name != "default") {
        resolved = Find("default", style, tried);
    }
    if (!resolved.Found && m_Reported.insert(name).second) {
        std::string message = "fonts: no font file for \"" + name + "\"; text will not be drawn. Tried:";
        for (const std::string& path : tried) {
            message += " " + path;
        }
        Log::Error(message + " (install fonts-dejavu-core)");
    }
    return m_Resolved.emplace(key, std::move(resolved)).first->second;
}

FontLibrary::Resolved FontLibrary::Find(const std::string& familyName, int style,
                                        std::vector<std::string>& tried) const
{
    const FontFamily& family = m_Families.at(familyName);
    const std::vector<std::filesystem::path> folders = Folders();
    auto locate = [&folders, &tried](const std::string& file) -> std::optional<std::filesystem::path> {
        if (file.empty()) {
            return std::nullopt;
        }
        for (const auto& folder : folders) {
            const std::filesystem::path path = folder / file;
            std::error_code error;
            if (std::filesystem::is_regular_file(path, error)) {
                return path;
            }
            if (std::find(tried.begin(), tried.end(), path.string()) == tried.end()) {
                tried.push_back(path.string());
            }
        }
        return std::nullopt;
    };
    if (auto path = locate(FileFor(family, style))) {
        return {*path, 0, true};
    }
    if (auto path = locate(family.Regular)) {
        return {*path, style, true};
    }
    return {};
}

std::vector<std::filesystem::path> FontLibrary::Folders() const
{
    std::vector<std::filesystem::path> folders = m_Search.Folders;
    if (m_Search.SystemFolders) {
        folders.insert(folders.end(), std::begin(kSystemFolders), std::end(kSystemFolders));
    }
    return folders;
}

FontFile* FontLibrary::OpenFile(const std::filesystem::path& path)
{
    if (const auto found = m_Files.find(path.string()); found != m_Files.end()) {
        return &found->second;
    }
    if (!m_TtfReady && TTF_Init() != 0) {
        Log::Error(std::string("fonts: SDL_ttf does not start: ") + TTF_GetError());
        return nullptr;
    }
    m_TtfReady = true;
    // The size is set again by each face before it draws.
    constexpr int kOpeningSize = 16;
    TTF_Font* font = TTF_OpenFont(path.c_str(), kOpeningSize);
    if (font == nullptr) {
        m_Unopenable.insert(path.string());
        Log::Error("fonts: cannot open " + path.string() + ": " + TTF_GetError());
        return nullptr;
    }
    return &m_Files.emplace(path.string(), FontFile{font, kOpeningSize, TTF_STYLE_NORMAL}).first->second;
}

void FontLibrary::CloseFaces()
{
    ForgetRecent();
    m_Faces.clear();
    for (auto& [path, file] : m_Files) {
        TTF_CloseFont(file.Font);
    }
    m_Files.clear();
}

void FontLibrary::ForgetRecent()
{
    m_Recent.fill(Recent{});
    m_NextRecent = 0;
}

} // namespace engine
