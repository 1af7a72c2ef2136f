/*
 * Turns a match state into JSON text and back. Writing copies the fields straight out, while
 * reading passes a series of gates: syntax, format mark, version, the single fields and finally
 * checkMatchState(). Only a text that passes them all fills the state of the result; any other
 * returns an error that says why. The keys in the write functions and in readState() have to
 * agree, because a key that is missing fails the whole read.
 */
#include "board/MatchDocument.hpp"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <utility>
#include <vector>

namespace {

constexpr const char* kFormat = "kinquest-match";

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;
using Value = rapidjson::Value;

void writeInt(Writer& w, const char* key, int value) {
    w.Key(key);
    w.Int(value);
}

void writePlayer(Writer& w, const MatchPlayer& p) {
    w.StartObject();
    writeInt(w, "item", p.itemId);
    writeInt(w, "seat", p.seat);
    writeInt(w, "tile", p.tile);
    writeInt(w, "modifier", p.modifier);
    writeInt(w, "bonus", p.bonus);
    writeInt(w, "finalScore", p.finalScore);
    w.EndObject();
}

// The phase is stored by name, so the numeric values of the phases don't matter to a saved match.
// Each name turnPhaseName() gives must be known to turnPhaseFromName(), or the document can't be
// read back.
void writeTurn(Writer& w, const MatchState& s) {
    w.Key("turn");
    w.StartObject();
    w.Key("phase");
    w.String(turnPhaseName(s.phase));
    writeInt(w, "face", s.face);
    writeInt(w, "moveFrom", s.moveFrom);
    writeInt(w, "moveSteps", s.moveSteps);
    writeInt(w, "minigame", s.minigame);
    writeInt(w, "difficulty", s.difficulty);
    writeInt(w, "lastResult", s.lastResult);
    w.EndObject();
}

// Reads members of the document; the first missing or mistyped one is remembered and every read
// after it answers a harmless default, so the caller checks once at the end.
class Reader {
public:
    const std::string& error() const { return error_; }

    // A null answer means that an error is already recorded, so callers just fall back to their
    // default. FindMember() requires an object; object() and list() with ofObjects set hand out
    // nothing else.
    const Value* member(const Value& object, const char* key) {
        if (!error_.empty()) {
            return nullptr;
        }
        const auto found = object.FindMember(key);
        if (found == object.MemberEnd()) {
            fail(std::string("\"") + key + "\" is missing");
            return nullptr;
        }
        return &found->value;
    }
    // IsInt() accepts only whole numbers that fit a signed 32-bit int: 3.0 and 3000000000 are both
    // refused and read as 0.
    int integer(const Value& object, const char* key) {
        const Value* v = member(object, key);
        if (v && !v->IsInt()) {
            fail(std::string("\"") + key + "\" is not a whole number");
        }
        return v && v->IsInt() ? v->GetInt() : 0;
    }
    bool boolean(const Value& object, const char* key) {
        const Value* v = member(object, key);
        if (v && !v->IsBool()) {
            fail(std::string("\"") + key + "\" is not true or false");
        }
        return v && v->IsBool() && v->GetBool();
    }
    // The elements of a list member, or none.
    std::vector<const Value*> list(const Value& object, const char* key, bool ofObjects) {
        // The pointers refer into the parsed document and are valid only as long as it lives.
        std::vector<const Value*> out;
        const Value* v = member(object, key);
        if (v && !v->IsArray()) {
            fail(std::string("\"") + key + "\" is not a list");
        }
        if (!v || !v->IsArray()) {
            return out;
        }
        for (const Value& e : v->GetArray()) {
            // With ofObjects true an entry that is no object fails; with false an object fails,
            // and the caller still has to check the type of each plain value. One bad entry
            // empties the whole result.
            if (ofObjects != e.IsObject()) {
                fail(std::string("an entry of \"") + key + "\" has the wrong form");
                return {};
            }
            out.push_back(&e);
        }
        return out;
    }
    // On failure the caller gets the empty object instead of null, so it can go on asking for
    // members without a test. The reference may point into the Reader itself and must not outlive
    // it.
    const Value& object(const Value& parent, const char* key) {
        const Value* v = member(parent, key);
        if (v && !v->IsObject()) {
            fail(std::string("\"") + key + "\" is not an object");
        }
        return v && v->IsObject() ? *v : empty_;
    }
    void fail(std::string why) {
        // Later failures are often mere consequences of the first, so only the first reason is
        // kept.
        if (error_.empty()) {
            error_ = std::move(why);
        }
    }

private:
    std::string error_;
    Value empty_{rapidjson::kObjectType};
};

// The returned state means something only while r.error() is empty; after a failure the remaining
// fields hold defaults such as 0.
MatchState readState(const Value& root, Reader& r) {
    MatchState s;
    s.board = r.integer(root, "board");
    s.lastTile = r.integer(root, "lastTile");
    for (const Value* kind : r.list(root, "buildings", false)) {
        if (!kind->IsInt()) {
            r.fail("a building is not a whole number");
            return s;
        }
        s.buildings.push_back(kind->GetInt());
    }
    for (const Value* e : r.list(root, "shortcuts", true)) {
        // A braced list is evaluated from left to right, so the fields are read in the order
        // written and the first bad one is the one reported.
        s.shortcuts.push_back({r.integer(*e, "from"), r.integer(*e, "to"), r.boolean(*e, "open")});
    }
    for (const Value* e : r.list(root, "players", true)) {
        MatchPlayer p;
        p.itemId = r.integer(*e, "item");
        p.seat = r.integer(*e, "seat");
        p.tile = r.integer(*e, "tile");
        p.modifier = r.integer(*e, "modifier");
        p.bonus = r.integer(*e, "bonus");
        p.finalScore = r.integer(*e, "finalScore");
        s.players.push_back(p);
    }
    s.currentPlayer = r.integer(root, "currentPlayer");
    s.round = r.integer(root, "round");
    s.finalRound = r.integer(root, "finalRound");
    s.hintsLeft = r.integer(root, "hintsLeft");

    const Value& turn = r.object(root, "turn");
    const Value* phase = r.member(turn, "phase");
    // The order of the tests matters: GetString() may be called only on a string, and a null phase
    // has its error recorded already.
    if (phase && (!phase->IsString() || !turnPhaseFromName(phase->GetString(), s.phase))) {
        r.fail("\"phase\" names no phase of a turn");
    }
    s.face = r.integer(turn, "face");
    s.moveFrom = r.integer(turn, "moveFrom");
    s.moveSteps = r.integer(turn, "moveSteps");
    s.minigame = r.integer(turn, "minigame");
    s.difficulty = r.integer(turn, "difficulty");
    s.lastResult = r.integer(turn, "lastResult");

    const std::vector<const Value*> random = r.list(root, "random", false);
    if (r.error().empty() && random.size() != s.random.size()) {
        r.fail("\"random\" does not hold four words");
    }
    // A list of the wrong length still gets here, so the index is held within both sizes.
    for (size_t i = 0; i < random.size() && i < s.random.size(); ++i) {
        // The words are unsigned and may exceed the range of int, which is why integer() can't
        // read them. A negative number is refused.
        if (!random[i]->IsUint64()) {
            r.fail("a word of \"random\" is not a whole number of 64 bits");
            break;
        }
        s.random[i] = random[i]->GetUint64();
    }
    return s;
}

} // namespace

// Members are looked up by name when read, so their order here is free, but the order inside each
// list is kept and carries meaning.
std::string writeMatchDocument(const MatchState& s) {
    rapidjson::StringBuffer buffer;
    Writer w(buffer);
    w.StartObject();
    w.Key("format");
    w.String(kFormat);
    writeInt(w, "version", kMatchDocumentVersion);
    writeInt(w, "board", s.board);
    writeInt(w, "lastTile", s.lastTile);
    w.Key("buildings");
    w.StartArray();
    for (const int kind : s.buildings) {
        w.Int(kind);
    }
    w.EndArray();
    w.Key("shortcuts");
    w.StartArray();
    for (const MatchShortcut& shortcut : s.shortcuts) {
        w.StartObject();
        writeInt(w, "from", shortcut.from);
        writeInt(w, "to", shortcut.to);
        w.Key("open");
        w.Bool(shortcut.open);
        w.EndObject();
    }
    w.EndArray();
    w.Key("players");
    w.StartArray();
    for (const MatchPlayer& p : s.players) {
        writePlayer(w, p);
    }
    w.EndArray();
    writeInt(w, "currentPlayer", s.currentPlayer);
    writeInt(w, "round", s.round);
    writeInt(w, "finalRound", s.finalRound);
    writeInt(w, "hintsLeft", s.hintsLeft);
    writeTurn(w, s);
    w.Key("random");
    w.StartArray();
    for (const uint64_t word : s.random) {
        w.Uint64(word);
    }
    w.EndArray();
    w.EndObject();
    return buffer.GetString();
}

MatchDocumentRead readMatchDocument(std::string_view text) {
    MatchDocumentRead read;
    rapidjson::Document doc;
    // The length is passed along because a string_view need not end in a zero character.
    doc.Parse(text.data(), text.size());
    if (doc.HasParseError()) {
        read.error = std::string("the saved match is damaged or cut short: ") +
                     rapidjson::GetParseError_En(doc.GetParseError()) + " (at character " +
                     std::to_string(doc.GetErrorOffset()) + ")";
        return read;
    }
    // Valid JSON can also be a list or a bare number, on which FindMember() must not be called.
    if (!doc.IsObject()) {
        read.error = "the saved match is not a match document";
        return read;
    }
    const auto format = doc.FindMember("format");
    if (format == doc.MemberEnd() || !format->value.IsString() ||
        std::string(format->value.GetString()) != kFormat) {
        read.error = "the saved match is not a match document";
        return read;
    }
    const auto version = doc.FindMember("version");
    // A version that is absent, not a whole number, or below 1 is treated alike.
    if (version == doc.MemberEnd() || !version->value.IsInt() || version->value.GetInt() < 1) {
        read.error = "the saved match has no version";
        return read;
    }
    // Tested before the fields, so a newer document is reported as such and not as damaged.
    // Versions from 1 up to the current one all go through the same readState(), which demands
    // every key whatever the version.
    if (version->value.GetInt() > kMatchDocumentVersion) {
        read.error = "the saved match was written by a newer version of the game (document version " +
                     std::to_string(version->value.GetInt()) + ", this game reads up to " +
                     std::to_string(kMatchDocumentVersion) + ")";
        return read;
    }
    Reader reader;
    MatchState state = readState(doc, reader);
    // This comes before checkMatchState() because a failed read leaves defaults in the state, and
    // judging those would give a misleading reason.
    if (!reader.error().empty()) {
        read.error = "the saved match is damaged: " + reader.error();
        return read;
    }
    // Fields of the right type can still contradict each other; an empty answer means that no
    // contradiction was found.
    if (std::string wrong = checkMatchState(state); !wrong.empty()) {
        read.error = "the saved match describes no possible match: " + wrong;
        return read;
    }
    read.state = std::move(state);
    return read;
}
