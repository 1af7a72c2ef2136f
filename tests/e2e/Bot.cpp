#include "tests/e2e/Bot.hpp"

#include "board/BonusAlert.hpp"
#include "board/GameBar.hpp"
#include "board/GameScene.hpp"
#include "board/GameoverScene.hpp"
#include "board/LevelAlert.hpp"
#include "board/MinigameAlert.hpp"
#include "board/ResultAlert.hpp"
#include "board/TokenItem.hpp"
#include "board/TurnAlert.hpp"
#include "core/GameLauncher.hpp"
#include "core/Utils.hpp"
#include "engine/base/Diagnostics.hpp"
#include "engine/base/Random.hpp"
#include "engine/base/Ref.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/ScrollView.hpp"
#include "engine/text/TextBox.hpp"
#include "menus/BoardScene.hpp"
#include "menus/LogoScene.hpp"
#include "menus/MenuScene.hpp"
#include "menus/MultiplayerScene.hpp"
#include "menus/NameScene.hpp"
#include "menus/ResumeAlert.hpp"
#include "menus/UsersScene.hpp"
#include "minigames/BasketScene.hpp"
#include "minigames/DisappearingScene.hpp"
#include "minigames/GameCard.hpp"
#include "minigames/GameHole.hpp"
#include "minigames/InoutGridScene.hpp"
#include "minigames/LoadingAnim.hpp"
#include "minigames/MemoryScene.hpp"
#include "minigames/MinigameScene.hpp"
#include "minigames/Minigames.hpp"
#include "minigames/NumbersScene.hpp"
#include "minigames/SequenceScene.hpp"
#include "minigames/WhacamoleScene.hpp"
#include "minigames/WhoisScene.hpp"
#include "ui/GameButton.hpp"
#include "ui/ScrollItem.hpp"
#include "ui/TutorialAlert.hpp"

#include <SDL.h>
#include <algorithm>
#include <cstring>
#include <map>

using namespace engine;

namespace kqbot {

namespace {

// The catalog item of the editor's first face.
constexpr int kFirstCharacter = 101;
// A little more than the press debounce, so every tap of the bot is taken.
constexpr double kPressGap = 0.12;
// Slice of virtual time between two looks at the scene while waiting.
constexpr double kSlice = 0.05;

const char* const kMissingNames[] = {"picture", "sound", "font", "text", "map"};

Director& director() {
    return Director::instance();
}

// The game's tap-able cards.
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

GameCard* cardWithTag(const MinigameScene* game, int tag) {
    for (GameCard* card : cardsOf(game)) {
        if (card->getTag() == tag) {
            return card;
        }
    }
    return nullptr;
}

// Where a node's right edge is on the screen (design units).
float rightEdge(const Node* node) {
    return node->convertToWorldSpace({node->getContentSize().width, 0}).x;
}

} // namespace

Bot::Bot(kqtest::Harness& harness, uint64_t seed) : h_(harness), random_(static_cast<uint32_t>(seed)) {
    Random::useSeed(seed);
    Diagnostics::reset();
    setLogSink([this](LogLevel level, std::string_view message) {
        if (level == LogLevel::Error) {
            errorLines_.emplace_back(message);
        }
    });
}

void Bot::reseed(uint64_t seed) {
    random_.seed(static_cast<uint32_t>(seed));
    Random::useSeed(seed);
}

Bot::~Bot() {
    setLogSink({});
}

bool Bot::check(bool ok, const std::string& what) {
    if (!ok) {
        problems_.push_back(what);
    }
    return ok;
}

void Bot::checkHealth(const std::string& step) {
    for (int kind = 0; kind <= static_cast<int>(MissingKind::Map); ++kind) {
        const int missing = Diagnostics::missingCount(static_cast<MissingKind>(kind));
        check(missing == 0, step + ": " + std::to_string(missing) + " missing " + kMissingNames[kind] +
                                "(s) (see the log for the names)");
    }
    Diagnostics::reset();
    for (const std::string& line : errorLines_) {
        problems_.push_back(step + ": error line: " + line);
    }
    errorLines_.clear();
}

void Bot::wait(double seconds) {
    director().stopAnimation();
    h_.advance(seconds);
    director().startAnimation();
    h_.step();
}

bool Bot::waitUntil(const std::function<bool()>& pred, double timeout, const std::string& what) {
    director().stopAnimation();
    bool ok = pred();
    for (double waited = 0; !ok && waited < timeout; waited += kSlice) {
        h_.advance(kSlice);
        ok = pred();
    }
    director().startAnimation();
    h_.step();
    return check(ok, "timed out waiting for " + what);
}

void Bot::tap(const Node* node) {
    wait(kPressGap);
    h_.tap(node);
}

void Bot::back() {
    wait(kPressGap);
    h_.pressBack();
    h_.step();
}

bool Bot::running(const MinigameScene* game) const {
    return director().getRunningScene() == game->getScene() && game->isPlaying();
}

bool Bot::passIntro(MinigameScene* game) {
    // The slide-in of the scene, then the box (when it shows) waits for GO.
    wait(0.6);
    if (LoadingAnim* intro = game->getIntro(); intro && intro->getGoButton()) {
        tap(intro->getGoButton());
    }
    return waitUntil([&] { return game->isPlaying(); }, LoadingAnim::kCountdownTime + 2.0,
                     "the end of the intro of minigame " + std::to_string(game->getIndex()));
}

namespace {

// Seconds into play when a game shows its pieces, for the picture of it: the grid games' preview is
// face up from 1.4 s (turned at 1.0 s, 0.4 s a flip) to 2.0 s; Sequence's row is whole after one
// second per card plus the flip; Numbers shows its first card from 1.4 s; the stage games' parade
// and Pimbos are out after a second.
double piecesShowAt(MinigameScene* game) {
    switch (game->getIndex()) {
    case MinigameScene::kInout:
    case MinigameScene::kWhereis:
        return 1.7;
    case MinigameScene::kSequence:
        return static_cast<SequenceScene*>(game)->getLength() + 0.6;
    case MinigameScene::kNumbers:
        return 1.7;
    case MinigameScene::kWhois:
        return 2.0;
    default:
        return 1.0;
    }
}

} // namespace

bool Bot::playMinigame(MinigameScene* game, bool win) {
    wait(piecesShowAt(game));
    screen("play-" + std::to_string(game->getIndex()) + "-" + std::to_string(game->getDifficulty()));
    switch (game->getIndex()) {
    case MinigameScene::kMemory:
        return playMemory(game, win);
    case MinigameScene::kSequence:
        return playSequence(game, win);
    case MinigameScene::kNumbers:
        return playNumbers(game, win);
    case MinigameScene::kInout:
    case MinigameScene::kWhereis:
        return playGrid(game, win);
    case MinigameScene::kHoles:
        return playHoles(game, win);
    case MinigameScene::kBasket:
        return playBasket(game, win);
    case MinigameScene::kWhois:
        return playWhois(game, win);
    case MinigameScene::kDisappearing:
        return playDisappearing(game, win);
    default:
        return check(false, "no strategy for minigame " + std::to_string(game->getIndex()));
    }
}

// Memory: a face-down card's tag is its pair number. Winning turns the pairs over one after the
// other; losing leaves the cards alone until the clock runs out.
bool Bot::playMemory(MinigameScene* game, bool win) {
    auto* memory = static_cast<MemoryScene*>(game);
    if (win) {
        std::map<int, std::vector<GameCard*>> pairs;
        for (GameCard* card : cardsOf(memory)) {
            pairs[card->getTag()].push_back(card);
        }
        for (auto& [pair, two] : pairs) {
            if (!running(memory)) {
                break;
            }
            check(two.size() == 2,
                  "memory: pair " + std::to_string(pair) + " has " + std::to_string(two.size()) + " cards");
            for (GameCard* card : two) {
                tap(card);
            }
            wait(MemoryScene::kMatchDelay + 0.05);
        }
    }
    return waitUntil([&] { return !running(memory); }, memory->getTimeLeft() + 2.0, "the end of Memory");
}

// Sequence: answer card 100 + p shows picture p; the position asked shows a question mark. Losing
// gives one wrong answer, then answers the round out.
bool Bot::playSequence(MinigameScene* game, bool win) {
    auto* sequence = static_cast<SequenceScene*>(game);
    bool wrongGiven = false;
    for (int taps = 0; taps < 4 * SequenceScene::kMaxLength && running(sequence); ++taps) {
        const bool ready = waitUntil(
            [&] {
                if (!running(sequence)) {
                    return true;
                }
                GameCard* any = cardWithTag(sequence, SequenceScene::kAnswerTag);
                return sequence->getExpectedPosition() >= 0 && any && any->isEnabled();
            },
            SequenceScene::kMaxLength + 5.0, "the answer row of Sequence");
        if (!ready || !running(sequence)) {
            break;
        }
        const int asked = sequence->getSequence()[static_cast<size_t>(sequence->getExpectedPosition())];
        const bool right = win || wrongGiven;
        const int picture = right ? asked : (asked + 1) % sequence->getPictureCount();
        wrongGiven = wrongGiven || !right;
        GameCard* card = cardWithTag(sequence, SequenceScene::kAnswerTag + picture);
        if (!check(card != nullptr, "sequence: no answer card for picture " + std::to_string(picture))) {
            break;
        }
        const unsigned before = sequence->getRemaining();
        tap(card);
        waitUntil([&] { return !running(sequence) || sequence->getRemaining() != before; }, 2.0,
                  "Sequence to take an answer");
    }
    return waitUntil([&] { return !running(sequence); }, 10.0, "the end of Sequence");
}

// Numbers: an answerable card has tag 100 + place; its count is what it shows. Winning opens the
// smallest counts first; losing opens the largest first.
bool Bot::playNumbers(MinigameScene* game, bool win) {
    auto* numbers = static_cast<NumbersScene*>(game);
    for (int taps = 0; taps < 100 && running(numbers); ++taps) {
        std::vector<GameCard*> open;
        const bool ready = waitUntil(
            [&] {
                if (!running(numbers)) {
                    return true;
                }
                open.clear();
                for (GameCard* card : cardsOf(numbers)) {
                    if (card->getTag() >= NumbersScene::kAnswerTag && card->isEnabled() &&
                        card->side == GameCard::kFaceDown) {
                        open.push_back(card);
                    }
                }
                return !open.empty();
            },
            15.0, "an answerable card of Numbers");
        if (!ready || !running(numbers)) {
            break;
        }
        const auto& counts = numbers->getCounts();
        auto countOf = [&](GameCard* card) {
            return counts.at(static_cast<size_t>(card->getTag() - NumbersScene::kAnswerTag));
        };
        auto pick = std::min_element(open.begin(), open.end(), [&](GameCard* a, GameCard* b) {
            return win ? countOf(a) < countOf(b) : countOf(a) > countOf(b);
        });
        GameCard* card = *pick;
        tap(card);
        waitUntil([&] { return !running(numbers) || card->side == GameCard::kFaceUp || !card->isEnabled(); },
                  2.0, "Numbers to take a tap");
    }
    return waitUntil([&] { return !running(numbers); }, 10.0, "the end of Numbers");
}

// In & Out and Where Is: the sought cards carry mark 1 wherever they have moved. Winning taps
// them; losing taps another card first.
bool Bot::playGrid(MinigameScene* game, bool win) {
    auto* grid = static_cast<InoutGridScene*>(game);
    auto enabledCards = [&] {
        std::vector<GameCard*> out;
        for (GameCard* card : cardsOf(grid)) {
            if (card->isEnabled() && card->side == GameCard::kFaceDown) {
                out.push_back(card);
            }
        }
        return out;
    };
    bool wrongGiven = false;
    for (int taps = 0; taps < 4 && running(grid); ++taps) {
        if (!waitUntil([&] { return !running(grid) || (grid->picksLeft() > 0 && !enabledCards().empty()); },
                       40.0, "the picks of minigame " + std::to_string(grid->getIndex()))) {
            break;
        }
        if (!running(grid) || grid->picksLeft() == 0) {
            break;
        }
        const bool right = win || wrongGiven;
        std::vector<GameCard*> cards = enabledCards();
        auto it =
            std::find_if(cards.begin(), cards.end(), [&](GameCard* c) { return (c->mark == 1) == right; });
        if (!check(it != cards.end(), "grid game: no card to pick")) {
            break;
        }
        wrongGiven = wrongGiven || !right;
        const int before = grid->picksLeft();
        tap(*it);
        waitUntil([&] { return !running(grid) || grid->picksLeft() != before; }, 2.0, "a pick to be taken");
    }
    return waitUntil([&] { return !running(grid); }, 10.0, "the end of the grid game");
}

// Holes: a hole that holds an appearance carries its kind (wanted or other). Winning hits every
// wanted character as it comes up; losing hits the first other one and lets the wanted ones go.
bool Bot::playHoles(MinigameScene* game, bool win) {
    auto* holes = static_cast<WhacamoleScene*>(game);
    auto target = [&]() -> GameHole* {
        for (int i = 0; i < holes->getHoleCount(); ++i) {
            GameHole* hole = holes->getHole(i);
            if (hole && hole->isEnabled() &&
                hole->kind == (win ? WhacamoleScene::kWanted : WhacamoleScene::kOther)) {
                return hole;
            }
        }
        return nullptr;
    };
    bool wrongGiven = false;
    while (running(holes) && (win || !wrongGiven)) {
        GameHole* hole = nullptr;
        waitUntil([&] { return !running(holes) || (hole = target()) != nullptr; },
                  holes->getAppearances() * (holes->getStay() / 10.0 + 2.0) + 5.0, "a character in Holes");
        if (!running(holes) || !hole) {
            break;
        }
        tap(hole);
        wrongGiven = !win;
        waitUntil([&] { return !running(holes) || !hole->isEnabled(); }, 1.0, "Holes to take a hit");
    }
    return waitUntil([&] { return !running(holes); },
                     holes->getAppearances() * (holes->getStay() / 10.0 + 2.0) + 5.0, "the end of Holes");
}

// Basket: the bot counts the throws it watched go in (blue on even throws, red on odd ones) and
// answers the question with that count; losing answers one of the other two.
bool Bot::playBasket(MinigameScene* game, bool win) {
    auto* basket = static_cast<BasketScene*>(game);
    GameButton* blue = nullptr;
    waitUntil(
        [&] { return !running(basket) || (blue = basket->getAnswerButton(BasketScene::kBlue)) != nullptr; },
        basket->getThrows() * (basket->getSpread() / 10.0 + 4.0) + 10.0, "the question of Basket");
    if (running(basket) && blue) {
        wait(0.6); // the question's slide-in
        screen("play-3-question");
        int score = 0;
        const std::vector<int>& outcomes = basket->getOutcomes();
        check(static_cast<int>(outcomes.size()) == basket->getThrows(),
              "basket: " + std::to_string(outcomes.size()) + " throws watched of " +
                  std::to_string(basket->getThrows()));
        for (size_t i = 0; i < outcomes.size(); ++i) {
            if (outcomes[i] >= BasketScene::kFirstBasket) {
                score += i % 2 == 0 ? 1 : -1;
            }
        }
        const int right = score == 0  ? BasketScene::kEqual
                          : score > 0 ? BasketScene::kBlue
                                      : BasketScene::kRed;
        const int answer = win ? right : right % 3 + 1;
        tap(basket->getAnswerButton(answer));
    }
    return waitUntil([&] { return !running(basket); }, BasketScene::kAnswerTime + 3.0, "the end of Basket");
}

// Who Is: the bot remembers the parade and taps the card showing one of its characters; losing taps
// another card in the first round.
bool Bot::playWhois(MinigameScene* game, bool win) {
    auto* whois = static_cast<WhoisScene*>(game);
    for (int rounds = 0; rounds <= whois->getRounds() && running(whois); ++rounds) {
        if (!waitUntil(
                [&] { return !running(whois) || (whois->getCard(0) && whois->getCard(0)->isEnabled()); },
                whois->answerTime() + 5.0, "the answer cards of Who Is")) {
            break;
        }
        if (!running(whois)) {
            break;
        }
        wait(0.3); // the cards turn face up
        const std::vector<int>& parade = whois->getParade();
        int seen = -1;
        int shown = 0;
        for (int slot = 0; slot < 3; ++slot) {
            const int picture = whois->getAnswerPictures()[static_cast<size_t>(slot)];
            if (std::find(parade.begin(), parade.end(), picture) != parade.end()) {
                seen = slot;
                ++shown;
            }
        }
        if (!check(shown == 1,
                   "who is: " + std::to_string(shown) + " cards show a character of the parade")) {
            break;
        }
        check(whois->getCard(seen)->getTag() == WhoisScene::kRightTag,
              "who is: the card of the parade's character is not the right one");
        GameCard* card = whois->getCard(win ? seen : (seen + 1) % 3);
        const int round = whois->getRound();
        tap(card);
        wait(0.2);
        screen("play-6-answered"); // the marks on the picked and the right card
        waitUntil([&] { return !running(whois) || whois->getRound() != round; },
                  WhoisScene::kJudgeDelay + 2.0, "the next round of Who Is");
    }
    return waitUntil([&] { return !running(whois); }, WhoisScene::kJudgeDelay + 3.0, "the end of Who Is");
}

// Disappearing: the bot looks at the tiles while the curtains are open, then taps the cell where a
// Pimbo it saw now shows a question mark; losing taps another cell in the first round.
bool Bot::playDisappearing(MinigameScene* game, bool win) {
    auto* stage = static_cast<DisappearingScene*>(game);
    bool wrongGiven = false;
    for (int rounds = 0; rounds <= stage->getRounds() && running(stage); ++rounds) {
        std::vector<bool> pimbos;
        const int round = stage->getRound();
        // The view: every cell that shows Pimbo before the answer opens.
        waitUntil(
            [&] {
                if (!running(stage) || stage->getTile(0) == nullptr) {
                    return !running(stage);
                }
                if (stage->getTile(0)->isEnabled()) {
                    return true;
                }
                pimbos.assign(DisappearingScene::kCells, false);
                for (int cell = 0; cell < DisappearingScene::kCells; ++cell) {
                    pimbos[static_cast<size_t>(cell)] = DisappearingScene::pictureOf(stage->getTile(cell)) !=
                                                        DisappearingScene::kEmptyPicture;
                }
                return false;
            },
            DisappearingScene::answerTime() + 5.0, "the answer of Disappearing");
        if (!running(stage)) {
            break;
        }
        int vanished = -1;
        int count = 0;
        for (int cell = 0; cell < DisappearingScene::kCells && !pimbos.empty(); ++cell) {
            if (pimbos[static_cast<size_t>(cell)] &&
                DisappearingScene::pictureOf(stage->getTile(cell)) == DisappearingScene::kEmptyPicture) {
                vanished = cell;
                ++count;
            }
        }
        if (!check(count == 1, "disappearing: " + std::to_string(count) + " Pimbos vanished in round " +
                                   std::to_string(round + 1))) {
            break;
        }
        const bool right = win || wrongGiven;
        wrongGiven = wrongGiven || !right;
        tap(stage->getTile(right ? vanished : (vanished + 1) % DisappearingScene::kCells));
        waitUntil([&] { return !running(stage) || stage->getRound() != round; },
                  DisappearingScene::kJudgeDelay + DisappearingScene::kNextDelay + 2.0,
                  "the next round of Disappearing");
    }
    return waitUntil([&] { return !running(stage); }, DisappearingScene::answerTime() + 3.0,
                     "the end of Disappearing");
}

bool Bot::playSinglePlayer(int index, int difficulty, bool win) {
    const std::string name = "single player, minigame " + std::to_string(index) + " at " +
                             std::to_string(difficulty) + (win ? ", to win" : ", to lose");
    const size_t problemsBefore = problems_.size();
    MenuScene* main = menu(name);
    if (!main) {
        return false;
    }
    Scene* below = main->getScene();
    dismissBubbles();
    tap(main->getButton(MenuScene::kSinglePlayer));

    auto* choice = waitFor<MinigameAlert>(2.0, name + ": the minigame choice");
    if (!choice) {
        return false;
    }
    auto* board = h_.find<GameScene>();
    check(board && board->getMatch().isTraining(), name + ": the board is in single-player mode");
    wait(0.6);
    screen("single-choice");
    tap(choice->getCard(index)->getCardButton());
    auto* level = waitFor<LevelAlert>(2.0, name + ": the difficulty dialog");
    if (!level) {
        return false;
    }
    check(level->getMinigameIndex() == index, name + ": the difficulty dialog is for the chosen minigame");
    wait(0.6);
    screen("single-level");
    tap(level->getCard(difficulty - 1)->getCardButton());

    auto* game = waitFor<MinigameScene>(3.0, name + ": the minigame");
    if (!game) {
        return false;
    }
    RefPtr<MinigameScene> keep(game);
    check(game->getIndex() == index && game->getDifficulty() == difficulty,
          name + ": the minigame is the chosen one at the chosen difficulty");
    checkHealth(name + " (intro)");
    wait(0.6);
    screen("intro-" + std::to_string(index));
    if (!passIntro(game) || !playMinigame(game, win)) {
        return false;
    }
    checkHealth(name + " (play)");

    auto* result = waitFor<ResultAlert>(3.0, name + ": the result dialog");
    if (!result) {
        return false;
    }
    check(director().getRunningScene() == board->getScene(), name + ": back on the board");
    check(result->getResult() == (win ? difficulty : -difficulty),
          name + ": reported " + std::to_string(result->getResult()));
    wait(0.6);
    screen(win ? "single-result-won" : "single-result-lost");
    tap(result->getMainButton());
    waitUntil([&] { return director().getRunningScene() == below; }, 3.0,
              name + ": the way back to the menu");
    checkHealth(name);
    return problems_.size() == problemsBefore;
}

bool Bot::launch() {
    if (!check(startGameLauncher(LogoScene::scene).applicationDidFinishLaunching(),
               "the launcher started the game")) {
        return false;
    }
    screen("splash");
    const bool ok = waitFor<MenuScene>(6.0, "the main menu after the splash") != nullptr;
    wait(1.0); // the menu's opening animation
    checkHealth("first start");
    return ok;
}

MenuScene* Bot::menu(const std::string& step) {
    MenuScene* found = h_.find<MenuScene>();
    check(found && director().getRunningScene() == found->getScene(), step + ": the main menu runs");
    return found;
}

void Bot::dismissBubbles() {
    const Size win = director().getWinSize();
    for (int i = 0; i < 4; ++i) {
        wait(0.9); // a bubble slides in after the menu's entry
        TutorialAlert* bubble = h_.find<TutorialAlert>();
        if (!bubble) {
            return;
        }
        wait(kPressGap);
        // The top middle, over the title, is far from every spot the bubbles light.
        h_.tapAt({win.width / 2, win.height * 0.95f});
        wait(0.9);
    }
    check(h_.find<TutorialAlert>() == nullptr, "the tutorial bubbles go away");
}

void Bot::type(const std::string& text) {
    for (size_t i = 0; i < text.size();) {
        size_t n = 1;
        while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) >> 6) == 2) {
            ++n;
        }
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        std::memcpy(e.text.text, text.data() + i, n);
        SDL_PushEvent(&e);
        h_.step();
        i += n;
    }
}

int Bot::firstStartProfile(const std::string& name, int character) {
    const Size win = director().getWinSize();
    wait(0.9);
    // The welcome bubble has no spot: any tap leads on to the users bubble.
    if (!check(h_.find<TutorialAlert>() != nullptr, "first start: the welcome bubble")) {
        return -1;
    }
    screen("tutorial-welcome");
    wait(kPressGap);
    h_.tapAt({win.width / 2, win.height / 2});
    wait(0.9);
    TutorialAlert* bubble = h_.find<TutorialAlert>();
    if (!check(bubble != nullptr, "first start: the users bubble")) {
        return -1;
    }
    screen("tutorial-users");
    tap(bubble->getSpotButton());
    auto* users = waitFor<UsersScene>(2.0, "first start: the users list");
    wait(0.9);
    bubble = h_.find<TutorialAlert>();
    if (!users || !check(bubble != nullptr, "first start: the add button's bubble")) {
        return -1;
    }
    screen("users-tutorial");
    tap(bubble->getSpotButton());
    auto* editor = waitFor<NameScene>(2.0, "first start: the player editor");
    if (!editor) {
        return -1;
    }
    wait(0.9);
    screen("editor");
    tap(editor->getTextBox());
    type(name);
    tap(editor->getBigCard());
    wait(0.9);
    screen("editor-characters");
    tap(editor->getCharacterCard(character));
    wait(0.6);
    tap(editor->getYesButton());
    waitUntil([&] { return director().getRunningScene() == users->getScene(); }, 2.0,
              "first start: back in the users list after saving");
    wait(0.9);
    screen("users");
    Utils* utils = Utils::sharedUtils();
    const int id = utils->users.empty() ? -1 : utils->users.back().id;
    check(id >= 0 && utils->users.back().character == kFirstCharacter + character,
          "first start: the new profile is stored with the face chosen");
    tap(users->getBackButton());
    waitUntil(
        [&] {
            return h_.find<MenuScene>() && director().getRunningScene() == h_.find<MenuScene>()->getScene();
        },
        2.0, "first start: back in the menu");
    checkHealth("first start, new profile");
    return id;
}

std::vector<int> Bot::seatFromMenu(int players, int boardNumber) {
    const std::string name = std::to_string(players) + " players on board " + std::to_string(boardNumber);
    MenuScene* main = menu(name);
    if (!main) {
        return {};
    }
    wait(0.9);
    // The multi-player bubble leads where the button does; other bubbles are put aside.
    if (TutorialAlert* bubble = h_.find<TutorialAlert>();
        bubble && bubble->getPoint() == main->buttonPosition(MenuScene::kMultiPlayer)) {
        screen("tutorial-multi");
        tap(bubble->getSpotButton());
    } else {
        dismissBubbles();
        screen("menu");
        tap(main->getButton(MenuScene::kMultiPlayer));
    }
    auto* seats = waitFor<MultiplayerScene>(2.0, name + ": the seats");
    if (!seats) {
        return {};
    }
    wait(0.9);
    screen("seats-empty");
    for (int seat = 0; seat < players; ++seat) {
        // Seated profiles leave the list, so the first card is always the next one and in view.
        ScrollItem* first = nullptr;
        for (Node* child : seats->getList()->getContainer()->getChildren()) {
            if (auto* card = dynamic_cast<ScrollItem*>(child);
                card && (!first || card->getPositionX() < first->getPositionX())) {
                first = card;
            }
        }
        if (!check(first != nullptr, name + ": a profile for seat " + std::to_string(seat))) {
            return {};
        }
        tap(first->getSelectButton());
        wait(0.3);
        tap(seats->getSeatButton(seat));
        wait(0.3);
    }
    screen("seats-" + std::to_string(players));
    Utils* utils = Utils::sharedUtils();
    std::vector<int> ids(utils->roster.begin(), utils->roster.begin() + players);
    check(std::count(ids.begin(), ids.end(), 0) == 0, name + ": every seat holds a profile");
    tap(seats->getPlayButton());
    auto* boards = waitFor<BoardScene>(2.0, name + ": the board choice");
    if (!boards) {
        return {};
    }
    wait(0.9);
    screen("boards");
    // Cards further right are brought into view by a drag of the list.
    ScrollItem* card = boards->getCard(boardNumber);
    for (int drags = 0;
         drags < 8 && card && rightEdge(card->getSelectButton()) > director().getWinSize().width; ++drags) {
        const Vec2 middle{director().getWinSize().width / 2, director().getWinSize().height / 2};
        h_.drag(middle, {middle.x - 250, middle.y});
        wait(1.0);
    }
    if (!check(card != nullptr, name + ": the board card")) {
        return {};
    }
    tap(card->getSelectButton());
    GameScene* board = waitFor<GameScene>(2.0, name + ": the match");
    wait(0.6);
    check(board && board->getMatch().numPlayers() == players && utils->chosenBoard == boardNumber,
          name + ": the match runs with the players seated on the board chosen");
    checkHealth(name + ", set up");
    return ids;
}

bool Bot::leavePodium() {
    auto* podium = h_.find<GameoverScene>();
    if (!check(podium != nullptr, "the podium to leave")) {
        return false;
    }
    tap(podium->getNextButton());
    const bool ok = waitFor<MenuScene>(3.0, "the main menu after the podium") != nullptr;
    wait(0.9);
    checkHealth("after the podium");
    return ok && menu("after the podium") != nullptr;
}

MatchReport Bot::playMatch(int maxTurns) {
    MatchReport report;
    for (int looks = 0; looks < 200 * maxTurns && report.turns <= maxTurns; ++looks) {
        if (auto* podium = h_.find<GameoverScene>()) {
            report.finished = true;
            report.winnerId = podium->getWinnerId();
            wait(2.0);
            screen("podium");
            wait(8.0); // the celebration, then the standings
            screen("podium-standings");
            checkHealth("the podium");
            return report;
        }
        if (auto* game = h_.find<MinigameScene>()) {
            RefPtr<MinigameScene> keep(game);
            if (GameScene* below = game->getBoard()) {
                followPosition(below);
                if (lookHook_) {
                    lookHook_(below);
                }
            }
            ++report.minigames;
            const bool win = coin();
            if (!(passIntro(game) && playMinigame(game, win))) {
                return report;
            }
            waitUntil([&] { return director().getRunningScene() != game->getScene(); }, 3.0,
                      "minigame " + std::to_string(game->getIndex()) + " to leave");
            checkHealth("minigame " + std::to_string(game->getIndex()));
            continue;
        }
        GameScene* board = h_.find<GameScene>();
        if (!board) {
            wait(kSlice);
            continue;
        }
        followPosition(board);
        if (lookHook_) {
            lookHook_(board);
        }
        if (!matchStep(board, report)) {
            check(false, "the match is stuck in round " + std::to_string(board->getMatch().round()));
            return report;
        }
    }
    check(false, "the match did not end within " + std::to_string(maxTurns) + " turns");
    return report;
}

void Bot::followPosition(const GameScene* board) {
    if (!byPosition_) {
        return;
    }
    // FNV-1a over what decides the rest of the match.
    const MatchState& s = board->getMatch().state();
    uint64_t hash = 1469598103934665603ull;
    const auto mix = [&hash](int value) { hash = (hash ^ static_cast<uint32_t>(value)) * 1099511628211ull; };
    for (const int value :
         {s.round, s.currentPlayer, static_cast<int>(s.phase), s.face, s.minigame, s.difficulty}) {
        mix(value);
    }
    for (const MatchPlayer& p : s.players) {
        for (const int value : {p.tile, p.modifier, p.bonus, p.finalScore}) {
            mix(value);
        }
    }
    if (hash != position_) {
        position_ = hash;
        random_.seed(static_cast<uint32_t>(hash ^ (hash >> 32)));
    }
}

bool Bot::continueFromMenu() {
    MenuScene* main = menu("continuing the saved match");
    if (!main) {
        return false;
    }
    wait(0.9);
    auto* offer = h_.find<ResumeAlert>();
    if (!offer) {
        // A tutorial bubble took the entry's place: the multi-player button offers the match too.
        dismissBubbles();
        tap(main->getButton(MenuScene::kMultiPlayer));
        offer = waitFor<ResumeAlert>(2.0, "the saved match on offer");
    }
    if (!offer) {
        return false;
    }
    wait(0.3);
    screen("saved-match");
    tap(offer->getMainButton());
    const bool ok = waitFor<GameScene>(3.0, "the resumed match") != nullptr;
    wait(0.6);
    checkHealth("the resumed match");
    return ok;
}

bool Bot::matchStep(GameScene* board, MatchReport& report) {
    if (auto* result = h_.find<ResultAlert>()) {
        wait(0.6); // its slide-in
        screen("match-result");
        tap(result->getMainButton());
        wait(0.6);
        return true;
    }
    if (auto* bonus = h_.find<BonusAlert>()) {
        report.tileKinds.insert(bonus->getKind());
        wait(0.6);
        screen("match-bonus-" + std::to_string(bonus->getKind()));
        tap(bonus->getMainButton()->isVisible() ? static_cast<Node*>(bonus->getMainButton())
                                                : static_cast<Node*>(bonus->getCloseButton()));
        wait(0.6);
        return true;
    }
    if (auto* choice = h_.find<MinigameAlert>()) {
        report.tileKinds.insert(GameScene::kJolly);
        wait(0.6);
        screen("match-jolly");
        std::vector<int> playable;
        for (int i = 0; i < MinigameAlert::kMinigames; ++i) {
            if (Minigames::exists(i)) {
                playable.push_back(i);
            }
        }
        wait(0.6);
        const auto pick = std::uniform_int_distribution<size_t>(0, playable.size() - 1)(random_);
        tap(choice->getCard(playable[pick])->getCardButton());
        wait(0.6);
        return true;
    }
    if (auto* level = h_.find<LevelAlert>()) {
        report.tileKinds.insert(level->getMinigameIndex());
        if (!check(Minigames::exists(level->getMinigameIndex()),
                   "a tile opened minigame " + std::to_string(level->getMinigameIndex()) +
                       ", which has no scene: the match cannot go on")) {
            return false;
        }
        wait(0.6);
        screen("match-level");
        tap(level->getCard(std::uniform_int_distribution<int>(0, 2)(random_))->getCardButton());
        wait(0.6);
        return true;
    }
    if (auto* dice = h_.find<TurnAlert>()) {
        RefPtr<TurnAlert> keep(dice);
        if (dice->getThrow() == 0 && dice->getDiceLayer()->isVisible()) {
            screen("match-dice-rolling");
            tap(dice->getTapArea());
            const int offered = dice->getShortcut();
            wait(0.2);
            if (offered >= 0 && board->getMatch().shortcuts().at(static_cast<size_t>(offered)).open) {
                report.shortcutOpened = true;
            }
            return true;
        }
        if (dice->getThrow() == 0 && dice->getMainButton() && dice->getMainButton()->isVisible()) {
            ++report.turns;
            report.finalRound = report.finalRound || board->getMatch().finalRound() >= 0;
            wait(0.6);
            screen(board->getMatch().finalRound() >= 0 ? "match-final-go" : "match-dice");
            tap(dice->getMainButton());
            waitUntil(
                [&] {
                    return dice->getDiceLayer()->isVisible() || h_.find<TurnAlert>() != dice ||
                           h_.find<MinigameScene>() != nullptr;
                },
                3.0, "the dice or the final game after GO");
            return true;
        }
        wait(kSlice);
        return true;
    }
    if (board->gameBar && board->gameBar->getTurnButton()->isVisible()) {
        screen("match-turn-end");
        tap(board->gameBar->getTurnButton());
        wait(0.6);
        return true;
    }
    // The token walks, or a dialog is on its way.
    wait(0.1);
    return true;
}

} // namespace kqbot
