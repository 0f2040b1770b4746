// Rich-text layout: any text splits into runs whose pieces come from the text, strips to what a player
// reads, and lays out within the glyph cache's bounds.
#include "FuzzSupport.h"
#include "engine/render/text/FontLibrary.h"
#include "engine/render/text/RichText.h"
#include "engine/render/text/TextLayout.h"

#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::QuietLog();
    const std::string_view text = fuzz::Text(data, size);
    std::vector<engine::RichRun> runs;
    engine::ParseRichText(text, runs);
    for (const engine::RichRun& run : runs) {
        if (!run.Text.empty() && (run.Text.data() < text.data() ||
                                  run.Text.data() + run.Text.size() > text.data() + text.size())) {
            std::abort();
        }
    }
    (void)engine::StripRichText(text);
    if (size <= 512) {
        engine::TextStyle style;
        style.Size = 24.0f;
        (void)engine::MeasureText(text, style, 300.0f);
        style.BestFit = true;
        engine::UiDrawList list;
        (void)engine::DrawText(text, style, engine::PixelRect{{0.0f, 0.0f}, {200.0f, 80.0f}}, list);
    }
    if (engine::FontLibrary::Instance().Atlas().PageCount() > 64) {
        std::abort();
    }
    return 0;
}
