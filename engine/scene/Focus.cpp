#include "engine/scene/Focus.hpp"

#include "engine/scene/Director.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/ScrollView.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

constexpr float kPulsePeriod = 1.6f; // seconds of one gentle swell of the ring
constexpr size_t kRememberMax = 8;   // screens under dialogs whose focus is kept
constexpr float kBeamWeight = 2.0f;
constexpr float kCone = 2.0f;        // a candidate lies at most this far aside per unit ahead
constexpr float kRowOverlap = 0.25f; // share of the height two items of one row overlap at least  // what a
                                     // unit off the row costs against a unit along it

struct State {
    RefPtr<Node> current;
    std::vector<RefPtr<Node>> remembered; // the focus of screens under open dialogs, newest last
    RefPtr<Node> grabber;
    // Where the focus last was on a screen, so that a button replaced in place keeps it.
    Rect lastBox;
    RefPtr<Node> lastScene;
    RefPtr<Node> lastScope;
    std::function<void()> release;
    Focus::Device device = Focus::Device::Pointer;
    bool rightToLeft = false;
    bool calm = false;
    float clock = 0.0f;
};

State& state() {
    static State s;
    return s;
}

// The candidates and the scope they belong to (nullptr = the scene itself).
struct Candidates {
    std::vector<Node*> nodes;
    Node* scope = nullptr;
};

void collect(Node* node, std::vector<Node*>& out, std::vector<Node*>& scopes) {
    if (!node->isVisible() || node->isFocusSkipped()) {
        return;
    }
    if (node->isFocusScope() && node->isRunning()) {
        scopes.push_back(node);
    }
    if (node->canTakeFocus() && node->getDisplayedOpacity() > 0) {
        out.push_back(node);
    }
    for (Node* child : node->getChildren()) {
        collect(child, out, scopes);
    }
}

bool inside(const Node* node, const Node* ancestor) {
    for (const Node* p = node; p; p = p->getParent()) {
        if (p == ancestor) {
            return true;
        }
    }
    return false;
}

Candidates candidates() {
    Candidates c;
    Scene* scene = Director::instance().getRunningScene();
    if (!scene || Director::instance().isInTransition()) {
        return c;
    }
    std::vector<Node*> all, scopes;
    collect(scene, all, scopes);
    // Scopes come in draw order: the last one is drawn over the others.
    c.scope = scopes.empty() ? nullptr : scopes.back();
    for (Node* n : all) {
        if (!c.scope || inside(n, c.scope)) {
            c.nodes.push_back(n);
        }
    }
    return c;
}

Rect boxOf(const Node* node) {
    const Node* frame = node->getFocusFrame() ? node->getFocusFrame() : node;
    return frame->getWorldBoundingBox();
}

bool contains(const std::vector<Node*>& nodes, const Node* node) {
    return node && std::find(nodes.begin(), nodes.end(), node) != nodes.end();
}

// Rows from the top; in a row, left to right (or right to left).
std::vector<Node*> readingOrder(std::vector<Node*> nodes, bool rightToLeft) {
    std::stable_sort(nodes.begin(), nodes.end(),
                     [](const Node* a, const Node* b) { return boxOf(a).midY() > boxOf(b).midY(); });
    std::vector<Node*> out;
    size_t rowStart = 0;
    auto closeRow = [&](size_t end) {
        const auto first = nodes.begin() + static_cast<std::ptrdiff_t>(rowStart);
        const auto last = nodes.begin() + static_cast<std::ptrdiff_t>(end);
        std::stable_sort(first, last, [&](const Node* a, const Node* b) {
            return rightToLeft ? boxOf(a).midX() > boxOf(b).midX() : boxOf(a).midX() < boxOf(b).midX();
        });
        out.insert(out.end(), first, last);
        rowStart = end;
    };
    for (size_t i = 1; i < nodes.size(); ++i) {
        // One row while an item overlaps the row's first one by a quarter of the smaller height, so
        // a zig-zag row of cards stays one row while the rows of a grid stay apart.
        const Rect first = boxOf(nodes[rowStart]), here = boxOf(nodes[i]);
        const float overlap = std::min(first.maxY(), here.maxY()) - std::max(first.minY(), here.minY());
        if (overlap < kRowOverlap * std::min(first.size.height, here.size.height)) {
            closeRow(i);
        }
    }
    closeRow(nodes.size());
    return out;
}

// The Tab order: group after group, each in reading order.
std::vector<Node*> tabOrder(std::vector<Node*> nodes, bool rightToLeft) {
    std::stable_sort(nodes.begin(), nodes.end(),
                     [](const Node* a, const Node* b) { return a->getFocusGroup() < b->getFocusGroup(); });
    std::vector<Node*> out;
    for (auto first = nodes.begin(); first != nodes.end();) {
        const int group = (*first)->getFocusGroup();
        const auto last =
            std::find_if(first, nodes.end(), [group](const Node* n) { return n->getFocusGroup() != group; });
        const std::vector<Node*> read = readingOrder({first, last}, rightToLeft);
        out.insert(out.end(), read.begin(), read.end());
        first = last;
    }
    return out;
}

Node* startingFocus(const std::vector<Node*>& nodes) {
    Node* best = nullptr;
    for (Node* n : tabOrder(nodes, state().rightToLeft)) {
        if (!best || n->getFocusPriority() > best->getFocusPriority()) {
            best = n;
        }
    }
    return best;
}

// Scrolls every list holding the node so that the whole card it sits on shows.
void scrollIntoView(Node* node) {
    for (Node* p = node->getParent(); p; p = p->getParent()) {
        auto* list = dynamic_cast<ScrollView*>(p);
        if (!list) {
            continue;
        }
        // The largest of the node's holders inside the list that fits in its view: the card.
        Node* card = node;
        const float view = list->getContentSize().width;
        for (Node* n = node->getParent(); n && n != list->getContainer(); n = n->getParent()) {
            const float w = n->getWorldBoundingBox().size.width;
            if (w > 0.0f && w <= view) {
                card = n;
            }
        }
        list->scrollToShow(card);
    }
}

void endGrab() {
    auto& s = state();
    if (!s.grabber) {
        return;
    }
    auto release = std::move(s.release);
    s.grabber = nullptr;
    s.release = nullptr;
    if (release) {
        release();
    }
}

void focusOn(Node* node) {
    auto& s = state();
    if (s.current.get() == node) {
        return;
    }
    if (s.grabber && s.grabber.get() != node) {
        endGrab();
    }
    s.current = node;
    if (node) {
        scrollIntoView(node);
        RefPtr<Node> keep(node);
        node->onFocusGained();
    }
}

// Notes where the focus is, on which screen and in which dialog.
void notePlace(const Candidates& c) {
    auto& s = state();
    s.lastBox = boxOf(s.current.get());
    s.lastScene = Director::instance().getRunningScene();
    s.lastScope = c.scope;
}

// A focused button that went (hidden or rebuilt) on the same screen and in the same dialog hands the
// focus to the one now in its place: a switch showing its other state, a page rebuilt in place.
Node* inItsPlace(const Candidates& c) {
    auto& s = state();
    if (!s.lastScene || s.lastScene.get() != Director::instance().getRunningScene() ||
        s.lastScope.get() != c.scope) {
        return nullptr;
    }
    const Vec2 mid{s.lastBox.midX(), s.lastBox.midY()};
    Node* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (Node* n : c.nodes) {
        const Rect b = boxOf(n);
        if (mid.x < b.minX() || mid.x > b.maxX() || mid.y < b.minY() || mid.y > b.maxY()) {
            continue;
        }
        const float distance = std::hypot(b.midX() - mid.x, b.midY() - mid.y);
        if (distance < bestDistance) {
            best = n;
            bestDistance = distance;
        }
    }
    return best;
}

// Keeps the focus on a candidate: a dialog that opened takes it (the screen's focus is kept for
// later), and a dialog that went gives it back.
Node* settle(const Candidates& c) {
    auto& s = state();
    if (contains(c.nodes, s.current.get())) {
        notePlace(c);
        return s.current.get();
    }
    if (s.current && s.current->isRunning() && s.current->canTakeFocus() && c.scope &&
        !inside(s.current.get(), c.scope)) {
        s.remembered.push_back(s.current);
        if (s.remembered.size() > kRememberMax) {
            s.remembered.erase(s.remembered.begin());
        }
    }
    Node* next = nullptr;
    while (!s.remembered.empty() && !next) {
        RefPtr<Node> back = s.remembered.back();
        if (contains(c.nodes, back.get())) {
            s.remembered.pop_back();
            next = back.get();
        } else if (back->isRunning() && back->canTakeFocus()) {
            break; // still under the open dialog
        } else {
            s.remembered.pop_back();
        }
    }
    if (!next) {
        next = inItsPlace(c);
    }
    focusOn(next ? next : startingFocus(c.nodes));
    if (s.current) {
        notePlace(c);
    }
    return s.current.get();
}

} // namespace

Node* Focus::current() {
    return state().current.get();
}

void Focus::setCurrent(Node* node) {
    const Candidates c = candidates();
    if (contains(c.nodes, node)) {
        focusOn(node);
        notePlace(c);
    }
}

bool Focus::move(Direction direction) {
    const Candidates c = candidates();
    Node* from = settle(c);
    if (!from) {
        return false;
    }
    const Rect a = boxOf(from);
    const bool horizontal = direction == Direction::Left || direction == Direction::Right;
    Node* best = nullptr;
    bool bestInBeam = false;
    float bestScore = std::numeric_limits<float>::max();
    for (Node* n : c.nodes) {
        if (n == from) {
            continue;
        }
        const Rect b = boxOf(n);
        const float dx = b.midX() - a.midX(), dy = b.midY() - a.midY();
        const float along = direction == Direction::Right  ? dx
                            : direction == Direction::Left ? -dx
                            : direction == Direction::Up   ? dy
                                                           : -dy;
        if (along <= 1.0f) {
            continue;
        }
        const float across = horizontal ? std::fabs(dy) : std::fabs(dx);
        if (across > kCone * along) {
            continue; // far off to the side: not in that direction at all
        }
        // In the beam: the candidate overlaps the focused box across the direction (its row or column).
        const bool inBeam = horizontal ? b.minY() < a.maxY() && b.maxY() > a.minY()
                                       : b.minX() < a.maxX() && b.maxX() > a.minX();
        const float score = inBeam ? along + across * 0.01f : along + kBeamWeight * across;
        if ((inBeam && !bestInBeam) || (inBeam == bestInBeam && score < bestScore)) {
            best = n;
            bestInBeam = inBeam;
            bestScore = score;
        }
    }
    if (!best) {
        return false;
    }
    focusOn(best);
    notePlace(c);
    return true;
}

bool Focus::advance(bool backwards) {
    const Candidates c = candidates();
    Node* from = settle(c);
    const std::vector<Node*> ordered = tabOrder(c.nodes, state().rightToLeft);
    if (ordered.size() < 2 || !from) {
        return false;
    }
    const auto n = static_cast<ptrdiff_t>(ordered.size());
    const auto at = std::find(ordered.begin(), ordered.end(), from) - ordered.begin();
    focusOn(ordered[static_cast<size_t>((at + (backwards ? n - 1 : 1)) % n)]);
    notePlace(c);
    return true;
}

bool Focus::press() {
    Node* node = settle(candidates());
    if (!node) {
        return false;
    }
    RefPtr<Node> keep(node);
    return node->pressByFocus();
}

std::vector<Node*> Focus::order() {
    return tabOrder(candidates().nodes, state().rightToLeft);
}

void Focus::usedPointer() {
    state().device = Device::Pointer;
}

void Focus::usedKeys(Device device) {
    state().device = device;
}

bool Focus::isRingVisible() {
    return state().device != Device::Pointer && state().current;
}

Focus::Device Focus::lastDevice() {
    return state().device;
}

void Focus::setRightToLeft(bool on) {
    state().rightToLeft = on;
}

bool Focus::isRightToLeft() {
    return state().rightToLeft;
}

void Focus::setCalm(bool on) {
    state().calm = on;
}

bool Focus::isCalm() {
    return state().calm;
}

void Focus::grabKeys(Node* owner, std::function<void()> release) {
    auto& s = state();
    if (s.grabber.get() != owner) {
        endGrab();
    }
    s.grabber = owner;
    s.release = std::move(release);
}

void Focus::releaseKeys(const Node* owner) {
    auto& s = state();
    if (s.grabber.get() == owner) {
        s.grabber = nullptr;
        s.release = nullptr;
    }
}

Node* Focus::keyGrabber() {
    return state().grabber.get();
}

void Focus::update(float dt) {
    auto& s = state();
    s.clock = std::fmod(s.clock + dt, kPulsePeriod);
    if (s.grabber && !s.grabber->isRunning()) {
        endGrab();
    }
    if (s.device != Device::Pointer) {
        settle(candidates());
    } else if (s.current && !s.current->isRunning()) {
        s.current = nullptr;
        s.lastScene = nullptr;
        s.lastScope = nullptr;
    }
}

bool Focus::ring(Rect& box, float& strength) {
    auto& s = state();
    if (!isRingVisible() || !s.current->isRunning() || Director::instance().isInTransition()) {
        return false;
    }
    box = boxOf(s.current.get());
    constexpr float kTau = 6.2831853f;
    strength = s.calm ? 1.0f : 0.5f + 0.5f * std::cos(kTau * s.clock / kPulsePeriod);
    return true;
}

void Focus::reset() {
    auto& s = state();
    s.grabber = nullptr;
    s.release = nullptr;
    s.current = nullptr;
    s.lastScene = nullptr;
    s.lastScope = nullptr;
    s.remembered.clear();
    s.device = Device::Pointer;
    s.clock = 0.0f;
}

} // namespace engine
