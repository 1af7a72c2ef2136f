// The computer's way through each of the nine minigames. Each strategy reads only what its game shows
// a player (pictures turned up, characters in the holes, balls that went in, the cards' marks where
// the game keeps track of a moving card a player follows with the eye) and asks slips() once per
// decision that the game needs right, so a game is won with the mind's chance.
#include "minigames/BasketScene.hpp"
#include "minigames/DisappearingScene.hpp"
#include "minigames/GameCard.hpp"
#include "minigames/GameHole.hpp"
#include "minigames/InoutGridScene.hpp"
#include "minigames/MemoryScene.hpp"
#include "minigames/NumbersScene.hpp"
#include "minigames/SequenceScene.hpp"
#include "minigames/WhacamoleScene.hpp"
#include "minigames/WhoisScene.hpp"
#include "minigames/computer/MinigameStrategy.hpp"

#include "engine/scene/Menu.hpp"
#include "ui/GameButton.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

using namespace engine;

namespace {

// Seconds a frame may add to a planned step.
constexpr float kFrameSlack = 1.0f / 30;
// Holes: a hit comes at the latest after this share of the stay, so it lands before the result is
// fixed even for the last character (the game fixes it at least half a stay after the last draw).
constexpr float kHolesHitShare = 0.4f;
// Basket: the question slides in before its buttons can be read.
constexpr float kQuestionSlideIn = 0.6f;
// Who Is: the answer cards turn face up before their pictures can be seen.
constexpr float kCardsTurnUp = 0.3f;

std::vector<GameCard*> cardsOf(const MinigameScene* game) {
    std::vector<GameCard*> out;
    if (Menu* menu = game->getGameMenu()) {
        for (Node* node : menu->getChildren()) {
            if (auto* card = dynamic_cast<GameCard*>(node)) {
                out.push_back(card);
            }
        }
    }
    return out;
}

// One of the cards, chosen by the mind; nullptr for none.
template <typename T> T* anyOf(ComputerMind& mind, const std::vector<T*>& items) {
    return items.empty() ? nullptr : items[static_cast<size_t>(mind.pick(static_cast<int>(items.size())))];
}

// Memory: each attempt turns two face-down cards, a pair when it goes right. A wrong attempt costs
// time, not the game, so the chance of a right attempt is set so that the clock runs out with the
// mind's chance of losing: the game is won when the misses before the last pair fit the time left.
class MemoryStrategy : public MinigameStrategy {
public:
    explicit MemoryStrategy(MemoryScene* game) : game_(game) {}

    void look(ComputerMind& mind, bool busy, std::vector<PlannedTap>& taps) override {
        std::vector<GameCard*> down;
        int open = 0;
        for (GameCard* card : cardsOf(game_)) {
            open += card->getTag() > MemoryScene::kOpenTag;
            if (card->getTag() >= 1 && card->getTag() < MemoryScene::kOpenTag) {
                down.push_back(card);
            }
        }
        if (busy || open > 0 || down.size() < 2) {
            return;
        }
        if (hitChance_ < 0) {
            hitChance_ = hitChanceFor(mind, static_cast<int>(down.size()) / 2, game_->getTimeLeft());
        }
        const bool hit = !mind.happens(1.0 - hitChance_);
        GameCard* first = anyOf(mind, down);
        std::vector<GameCard*> partners;
        for (GameCard* card : down) {
            if (card != first && (card->getTag() == first->getTag()) == hit) {
                partners.push_back(card);
            }
        }
        if (partners.empty()) { // only one pair left: a miss is not possible
            for (GameCard* card : down) {
                if (card != first) {
                    partners.push_back(card);
                }
            }
        }
        const float one = mind.reaction();
        taps.push_back({first, one});
        taps.push_back({anyOf(mind, partners), one + mind.reaction()});
    }

private:
    // The chance of a right attempt that wins the game with the mind's chance: the misses before
    // the hits (a negative binomial count) must not exceed those the time allows. The last pair is
    // never missed (two cards left are a pair), so pairs - 1 hits are drawn.
    static double hitChanceFor(ComputerMind& mind, int pairs, float timeLeft) {
        const double win = mind.winChance();
        const double hitCost = 2 * mind.meanReaction() + MemoryScene::kMatchDelay + kFrameSlack;
        const double missCost = 2 * mind.meanReaction() + MemoryScene::kMismatchDelay + kFrameSlack;
        const int allowed = static_cast<int>(std::floor((timeLeft - pairs * hitCost) / missCost));
        if (win >= 1 || allowed < 0) {
            return 1;
        }
        if (win <= 0) {
            return 0;
        }
        const int drawn = pairs - 1;
        if (drawn < 1) {
            return 1;
        }
        auto winsWith = [&](double q) {
            double term = std::pow(q, drawn); // no miss at all
            double sum = term;
            for (int k = 1; k <= allowed; ++k) {
                term *= (drawn + k - 1) * (1 - q) / k;
                sum += term;
            }
            return sum;
        };
        double low = 0, high = 1;
        for (int i = 0; i < 50; ++i) {
            const double mid = (low + high) / 2;
            (winsWith(mid) < win ? low : high) = mid;
        }
        return (low + high) / 2;
    }

    MemoryScene* game_;
    double hitChance_ = -1;
};

// Sequence: the arrow shows which position is asked; the computer taps the answer card with the
// picture it saw there, or another one when it slips.
class SequenceStrategy : public MinigameStrategy {
public:
    explicit SequenceStrategy(SequenceScene* game) : game_(game) {}

    void look(ComputerMind& mind, bool busy, std::vector<PlannedTap>& taps) override {
        const int position = game_->getExpectedPosition();
        if (busy || position < 0 || game_->getRemaining() == answered_) {
            return;
        }
        std::map<int, GameCard*> answers;
        for (GameCard* card : cardsOf(game_)) {
            if (card->getTag() >= SequenceScene::kAnswerTag && card->isEnabled()) {
                answers[card->getTag() - SequenceScene::kAnswerTag] = card;
            }
        }
        const int asked = game_->getSequence()[static_cast<size_t>(position)];
        if (!answers.count(asked)) {
            return;
        }
        GameCard* card = answers[asked];
        if (mind.slips(kRounds * game_->getLength()) && answers.size() > 1) {
            answers.erase(asked);
            auto it = answers.begin();
            std::advance(it, mind.pick(static_cast<int>(answers.size())));
            card = it->second;
        }
        answered_ = game_->getRemaining();
        taps.push_back({card, mind.reaction()});
    }

private:
    static constexpr int kRounds = 2;
    SequenceScene* game_;
    unsigned answered_ = ~0u;
};

// Numbers: the computer counts the characters on the open cards and takes the smallest count next;
// a slip takes a larger one, which makes the smallest wrong later.
class NumbersStrategy : public MinigameStrategy {
public:
    explicit NumbersStrategy(NumbersScene* game) : game_(game) {}

    void look(ComputerMind& mind, bool busy, std::vector<PlannedTap>& taps) override {
        if (busy || (game_->getAnswers() == answered_ && game_->getRound() == round_)) {
            return;
        }
        std::vector<GameCard*> open;
        for (GameCard* card : cardsOf(game_)) {
            if (card->getTag() >= NumbersScene::kAnswerTag && card->isEnabled() &&
                card->side == GameCard::kFaceDown) {
                open.push_back(card);
            }
        }
        if (open.empty()) {
            return;
        }
        auto countOf = [&](GameCard* card) {
            return game_->getCounts().at(static_cast<size_t>(card->getTag() - NumbersScene::kAnswerTag));
        };
        const int smallest = countOf(*std::min_element(
            open.begin(), open.end(), [&](GameCard* a, GameCard* b) { return countOf(a) < countOf(b); }));
        std::vector<GameCard*> right, wrong;
        for (GameCard* card : open) {
            (countOf(card) == smallest ? right : wrong).push_back(card);
        }
        const int decisions = (game_->getCardsPerRound() - 1) * game_->getRounds();
        const bool slip = !wrong.empty() && mind.slips(decisions);
        answered_ = game_->getAnswers();
        round_ = game_->getRound();
        taps.push_back({anyOf(mind, slip ? wrong : right), mind.reaction()});
    }

private:
    NumbersScene* game_;
    int answered_ = -1;
    int round_ = -1;
};

// In & Out and Where Is: the computer follows the sought cards while they move (the game marks
// them) and picks them; a slip picks another card.
class GridStrategy : public MinigameStrategy {
public:
    explicit GridStrategy(InoutGridScene* game) : game_(game) {}

    void look(ComputerMind& mind, bool busy, std::vector<PlannedTap>& taps) override {
        const int left = game_->picksLeft();
        if (busy || left <= 0 || left == answeredAt_) {
            return;
        }
        std::vector<GameCard*> sought, others;
        for (GameCard* card : cardsOf(game_)) {
            if (card->isEnabled() && card->side == GameCard::kFaceDown) {
                (card->mark == 1 ? sought : others).push_back(card);
            }
        }
        if (sought.empty() && others.empty()) {
            return;
        }
        if (picks_ == 0) {
            picks_ = left;
        }
        const bool slip = !others.empty() && (sought.empty() || mind.slips(picks_));
        answeredAt_ = left;
        taps.push_back({anyOf(mind, slip ? others : sought), mind.reaction()});
    }

private:
    InoutGridScene* game_;
    int picks_ = 0;
    int answeredAt_ = -1;
};

// Holes: the computer watches every hole and hits each wanted character it notices in time; a slip
// lets one go. Others are left alone. Wanted characters come up in a share of the appearances, so
// the chance of a slip is set per wanted appearance from the number of appearances.
class HolesStrategy : public MinigameStrategy {
public:
    explicit HolesStrategy(WhacamoleScene* game) : game_(game) {}

    void look(ComputerMind& mind, bool, std::vector<PlannedTap>& taps) override {
        const float stay = static_cast<float>(game_->getStay()) / 10.0f;
        for (int i = 0; i < game_->getHoleCount(); ++i) {
            GameHole* hole = game_->getHole(i);
            if (!hole) {
                continue;
            }
            if (hole->kind == 0) {
                seen_.erase(hole);
                continue;
            }
            if (!hole->isEnabled() || seen_.count(hole)) {
                continue;
            }
            seen_.insert(hole);
            if (hole->kind == WhacamoleScene::kWanted && !mind.happens(slipChance(mind))) {
                taps.push_back({hole, std::min(mind.reaction(), kHolesHitShare * stay)});
            }
        }
    }

private:
    // With a share s of the appearances wanted and A appearances, a slip chance p per wanted one wins
    // with (1 - s p)^A on average over how many come up.
    double slipChance(const ComputerMind& mind) const {
        const double share = game_->getWanted() / (2.0 * game_->getWanted() + 1.0);
        const double perAppearance = 1.0 - std::pow(mind.winChance(), 1.0 / game_->getAppearances());
        return std::min(1.0, perAppearance / share);
    }

    WhacamoleScene* game_;
    std::set<const GameHole*> seen_;
};

// Basket: the computer counts the balls that went in, blue against red, and answers who scored
// more; a slip gives one of the other two answers.
class BasketStrategy : public MinigameStrategy {
public:
    explicit BasketStrategy(BasketScene* game) : game_(game) {}

    void look(ComputerMind& mind, bool busy, std::vector<PlannedTap>& taps) override {
        if (busy || answered_ || !game_->getAnswerButton(BasketScene::kBlue)) {
            return;
        }
        int score = 0;
        const std::vector<int>& outcomes = game_->getOutcomes();
        for (size_t i = 0; i < outcomes.size(); ++i) {
            if (outcomes[i] >= BasketScene::kFirstBasket) {
                score += i % 2 == 0 ? 1 : -1;
            }
        }
        int answer = score == 0 ? BasketScene::kEqual : score > 0 ? BasketScene::kBlue : BasketScene::kRed;
        if (mind.slips(1)) {
            answer = (answer + mind.pick(2)) % 3 + 1;
        }
        answered_ = true;
        taps.push_back({game_->getAnswerButton(answer), kQuestionSlideIn + mind.reaction()});
    }

private:
    BasketScene* game_;
    bool answered_ = false;
};

// Who Is: the computer remembers the parade and taps the card showing one of its characters; a slip
// taps another card.
class WhoisStrategy : public MinigameStrategy {
public:
    explicit WhoisStrategy(WhoisScene* game) : game_(game) {}

    void look(ComputerMind& mind, bool busy, std::vector<PlannedTap>& taps) override {
        GameCard* first = game_->getCard(0);
        if (busy || !first || !first->isEnabled() || game_->getRound() == answeredRound_) {
            return;
        }
        const std::vector<int>& parade = game_->getParade();
        int seen = 0;
        for (int slot = 0; slot < 3; ++slot) {
            const int picture = game_->getAnswerPictures()[static_cast<size_t>(slot)];
            if (std::find(parade.begin(), parade.end(), picture) != parade.end()) {
                seen = slot;
            }
        }
        const int slot = mind.slips(game_->getRounds()) ? (seen + 1 + mind.pick(2)) % 3 : seen;
        answeredRound_ = game_->getRound();
        taps.push_back({game_->getCard(slot), kCardsTurnUp + mind.reaction()});
    }

private:
    WhoisScene* game_;
    int answeredRound_ = -1;
};

// Disappearing: the computer looks at the tiles while the curtains are open, then taps the cell where
// a Pimbo it saw is gone; a slip taps another cell.
class DisappearingStrategy : public MinigameStrategy {
public:
    explicit DisappearingStrategy(DisappearingScene* game) : game_(game) {}

    void look(ComputerMind& mind, bool busy, std::vector<PlannedTap>& taps) override {
        MenuItemSprite* first = game_->getTile(0);
        if (!first) {
            return;
        }
        if (!first->isEnabled()) {
            // The view: every cell that shows Pimbo before the answer opens.
            seen_.assign(DisappearingScene::kCells, false);
            for (int cell = 0; cell < DisappearingScene::kCells; ++cell) {
                seen_[static_cast<size_t>(cell)] =
                    DisappearingScene::pictureOf(game_->getTile(cell)) != DisappearingScene::kEmptyPicture;
            }
            return;
        }
        if (busy || seen_.empty() || game_->getRound() == answeredRound_) {
            return;
        }
        int vanished = -1;
        for (int cell = 0; cell < DisappearingScene::kCells; ++cell) {
            if (seen_[static_cast<size_t>(cell)] &&
                DisappearingScene::pictureOf(game_->getTile(cell)) == DisappearingScene::kEmptyPicture) {
                vanished = cell;
            }
        }
        if (vanished < 0) {
            return;
        }
        int cell = vanished;
        if (mind.slips(game_->getRounds())) {
            cell = (vanished + 1 + mind.pick(DisappearingScene::kCells - 1)) % DisappearingScene::kCells;
        }
        answeredRound_ = game_->getRound();
        taps.push_back({game_->getTile(cell), mind.reaction()});
    }

private:
    DisappearingScene* game_;
    std::vector<bool> seen_;
    int answeredRound_ = -1;
};

} // namespace

std::unique_ptr<MinigameStrategy> MinigameStrategy::forGame(MinigameScene* game) {
    switch (game->getIndex()) {
    case MinigameScene::kMemory:
        return std::make_unique<MemoryStrategy>(static_cast<MemoryScene*>(game));
    case MinigameScene::kSequence:
        return std::make_unique<SequenceStrategy>(static_cast<SequenceScene*>(game));
    case MinigameScene::kNumbers:
        return std::make_unique<NumbersStrategy>(static_cast<NumbersScene*>(game));
    case MinigameScene::kInout:
    case MinigameScene::kWhereis:
        return std::make_unique<GridStrategy>(static_cast<InoutGridScene*>(game));
    case MinigameScene::kHoles:
        return std::make_unique<HolesStrategy>(static_cast<WhacamoleScene*>(game));
    case MinigameScene::kBasket:
        return std::make_unique<BasketStrategy>(static_cast<BasketScene*>(game));
    case MinigameScene::kWhois:
        return std::make_unique<WhoisStrategy>(static_cast<WhoisScene*>(game));
    case MinigameScene::kDisappearing:
        return std::make_unique<DisappearingStrategy>(static_cast<DisappearingScene*>(game));
    default:
        return nullptr;
    }
}
