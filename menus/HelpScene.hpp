#pragma once
// The help pages: twenty pictures with a line of text each. A tap anywhere turns the page: the next
// picture flies in, spinning, onto the pile of those already shown, while the text below changes.
// After the last page, or at any time with the back button or the back key, the scene pops itself.
#include "core/WrapperXDelegate.hpp"
#include "engine/scene/Node.hpp"

#include <array>
#include <map>
#include <string>

namespace engine {
class Label;
class MenuItemSprite;
class Scene;
class Sprite;
} // namespace engine

class HelpScene : public engine::Node, public WrapperXDelegate {
public:
    static constexpr int kPages = 20;
    // Tag of the back button.
    static constexpr int kBackTag = -99;

    // An analytics event the scene sent.
    struct Report {
        std::string event;
        std::map<std::string, std::string> params;
    };

    // A new engine scene holding a new help layer, starting at page 0.
    static engine::Scene* scene();
    // A new help layer with its opening already started.
    static HelpScene* create();

    // The back button and the back key: reports the page reached and pops the scene (after the click
    // debounce).
    void closeIntro();
    // One tap: the next page, or after the last one the scene closes.
    void turnPage();

    // Where page i's picture lands, as an offset from the window's centre (page 0: the centre).
    static engine::Vec2 landingOffset(int page);
    // Where page i's picture waits before it flies in: 200 units outside the window.
    static engine::Vec2 startPoint(int page);

    // Taps so far (0 on page 0).
    int getPageCounter() const { return pageCounter_; }
    engine::Label* getTextLabel(int page) const { return textLabels_.at(static_cast<size_t>(page)); }
    engine::Sprite* getPicture(int page) const { return pictures_.at(static_cast<size_t>(page)); }
    engine::Sprite* getTextBox() const { return textBox_; }
    engine::MenuItemSprite* getBackButton() const { return backButton_; }
    // The last analytics event the scene sent (empty event before it closes).
    const Report& getLastReport() const { return lastReport_; }

    // Laid out for a new window width: what flies is landed, the rest keeps to the centre line.
    void layoutForSize(engine::Size win) override;

private:
    HelpScene() = default;
    void build();
    // Pops the scene once, with the leaving sound.
    void close();
    void report(const std::string& event, const std::string& value);

    std::array<engine::Label*, kPages> textLabels_{};
    std::array<engine::Sprite*, kPages> pictures_{};
    engine::Sprite* textBox_ = nullptr;
    engine::Label* title_ = nullptr;
    int pageCounter_ = 0;
    engine::MenuItemSprite* backButton_ = nullptr;
    Report lastReport_;
    bool closed_ = false;
};
