#pragma once
#include "engine/base/Ref.hpp"
#include "engine/drawing/Texture.hpp"
#include "engine/scene/Node.hpp"
#include "engine/text/TextLayout.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };
// What a label does when its text does not fit its box: nothing (it spills over); shrink the font
// step by step until the text fits the box in width and height (down to the minimum size); or keep
// the text on one line (a name): shrink down to the minimum size, then draw the letters narrower,
// down to Label::kNarrowest of their width, and cut the end of a text still too wide to an ellipsis.
enum class Overflow { None, Shrink, OneLine };

// A text node. The text is laid out in design units (wrapped inside the box width, "\n" breaks a
// line) and rasterized into one texture at the renderer's pixel density, so it stays sharp in any
// window. An unchanged label is never rasterized again, and labels with identical content share
// one texture. Characters the label's font lacks are drawn with the first font of the fallback
// chain that has them. The node's colour tints the text, its opacity fades it.
class Label : public Node {
public:
    // How much narrower than drawn by the font a one-line text may be squeezed.
    static constexpr float kNarrowest = 0.8f;

    // A label in a font file (through the search paths). box: width 0 = no wrapping, height 0 =
    // as tall as the text. The content size is the box where set, else the text's size.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float size,
                                Size box = {}, HAlign h = HAlign::Left, VAlign v = VAlign::Top);
    // A label in a system font: the name is looked up as a file through the search paths; when it
    // is not there, the first fallback font is used.
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName, float size,
                                       Size box = {}, HAlign h = HAlign::Left, VAlign v = VAlign::Top);

    // The fallback chain, tried in order for characters a label's font lacks (labels laid out later
    // use the new chain).
    static void setFallbackFonts(std::vector<std::string> files);
    static const std::vector<std::string>& fallbackFonts();
    // How many times any label was rasterized since the start (benchmarks and tests read it).
    static uint64_t rasterizationCount();
    // The paragraph direction of labels that have none of their own (first strong letter until
    // set); labels laid out later read it.
    static void setDefaultTextDirection(TextDirection direction);
    static TextDirection defaultTextDirection();
    // Drops the textures shared between labels; call before the renderer goes away.
    static void clearTextureCache();

    // Replaces the text (nothing happens when it is the same).
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    // Colour of the letters (white by default); the node colour multiplies it.
    void setTextColor(Color4 color);
    Color4 getTextColor() const { return textColor_; }
    // The label's own paragraph direction (a name reads in the direction of its first letter
    // whatever the language around it).
    void setTextDirection(TextDirection direction);
    TextDirection getTextDirection() const;
    // Draws a stroke of width design units around the letters, behind them; width <= 0 removes it.
    // The width is meant for the font size: a text shrunk to fit gets a stroke as much thinner.
    void enableOutline(Color4 color, int width);
    void disableOutline();
    int getOutlineWidth() const { return outlineWidth_; }
    // The box: width 0 = no wrapping, height 0 = grows with the text.
    void setDimensions(Size box);
    Size getDimensions() const { return box_; }
    void setAlignment(HAlign h, VAlign v);
    HAlign getHorizontalAlignment() const { return hAlign_; }
    VAlign getVerticalAlignment() const { return vAlign_; }
    void setOverflow(Overflow overflow);
    Overflow getOverflow() const { return overflow_; }
    // The smallest size shrinking goes down to (4 unless set).
    void setMinimumFontSize(float size);
    float getMinimumFontSize() const { return minimumSize_; }
    // How much narrower the letters are drawn than the font draws them (1, or down to kNarrowest
    // for a one-line text).
    float getCondensing() const { return condensing_; }
    // True when the end of the text gave way to an ellipsis.
    bool isElided() const { return layout_.elided(); }
    // The size asked for at creation.
    float getFontSize() const { return fontSize_; }
    // The size the text is drawn at (smaller than the font size when shrunk to fit).
    float getRenderedFontSize() const { return renderedSize_; }
    // Number of laid-out lines (0 for an empty text).
    int getLineCount() const { return static_cast<int>(layout_.lines().size()); }
    // The font file the label draws with first (for a system font, the resolved file).
    const std::string& getFontFile() const { return fontFile_; }
    bool isSystemFont() const { return systemFont_; }
    // The current layout, in pixels at the density the label was last laid out for.
    const TextLayout& layout() const { return layout_; }
    // Pixels per design unit of the current layout.
    float layoutDensity() const { return density_; }
    // Where the drawn text (letters and outline) lies in the content box, design units from its
    // lower-left corner, at the current layout; empty when there is nothing to draw.
    Rect getTextBounds() const;

    void draw(Renderer& renderer, const Affine& world, uint8_t opacity, Color3 color) override;

    // Where a label's texture sits in its content box, pixels; y from the bottom of the box.
    struct Placement {
        float x = 0, y = 0, width = 0, height = 0;
    };

protected:
    Label(const std::string& text, const std::string& fontFile, bool systemFont, float size, Size box,
          HAlign h, VAlign v);

private:
    // Where each run's fill goes, pixels from the box's top-left corner, and the extent of them all
    // with the outline.
    struct Blit {
        const TextRun* run;
        int x, y;
    };
    struct Ink {
        std::vector<Blit> blits;
        int minX = 0, minY = 0, maxX = 0, maxY = 0;
        float boxH = 0; // the box's height in pixels
    };
    Ink ink() const;
    std::vector<std::string> fontChain() const;
    void relayout(float density);
    TextLayout layoutAt(const std::vector<std::string>& chain, float size, float condensing = 1.0f) const;
    int outlinePixelsAt(float size) const;
    void shrinkToFit(const std::vector<std::string>& chain);
    void fitOnOneLine(const std::vector<std::string>& chain);
    bool fitsBox(const TextLayout& layout) const;
    std::string rasterKey() const;
    void updateTexture(Renderer& renderer);
    Texture* rasterize(Placement& placement) const;

    std::string text_;
    std::string fontFile_;
    bool systemFont_ = false;
    float fontSize_ = 0.0f;
    Size box_;
    HAlign hAlign_ = HAlign::Left;
    VAlign vAlign_ = VAlign::Top;
    Overflow overflow_ = Overflow::None;
    Color4 textColor_{255, 255, 255, 255};
    Color4 outlineColor_{0, 0, 0, 255};
    int outlineWidth_ = 0;
    float minimumSize_ = 4.0f;
    std::optional<TextDirection> direction_;
    float condensing_ = 1.0f;

    float density_ = 1.0f;
    float renderedSize_ = 0.0f;
    int outlinePixels_ = 0;
    TextLayout layout_;
    bool textureDirty_ = true;
    RefPtr<Texture> texture_;
    std::string textureKey_; // content the texture shows
    Placement placement_;
};

} // namespace engine
