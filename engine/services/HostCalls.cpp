/*
 * Keeps a table of callable host methods and checks the types on both sides of each call.
 * Registration parses the JNI-style signature once and stores the parameter and result kinds
 * beside the implementation, under a key made of class path, name and signature. A call finds the
 * entry by that key, compares the arguments with the stored kinds, runs the method and checks what
 * it returned. The checks compare variant indexes with Kind values, so the enum and the two
 * variants must change together.
 */
#include "engine/services/HostCalls.hpp"

#include "engine/base/Log.hpp"

namespace engine {
namespace {

// The value kinds a signature can name; their order matches the alternatives of HostArg and
// HostValue (shifted by one for HostValue's monostate).
enum class Kind { Void, Bool, Int, String, StringMap };

struct Signature {
    std::vector<Kind> parameters;
    Kind result = Kind::Void;
};

// Reads one type from the front of text; nothing for a type the bridge cannot carry.
std::optional<Kind> readType(std::string_view& text, bool isResult) {
    struct Known {
        std::string_view code;
        Kind kind;
    };
    static constexpr Known known[] = {
        {"Z", Kind::Bool},
        {"I", Kind::Int},
        {"Ljava/lang/String;", Kind::String},
        {"Ljava/util/HashMap;", Kind::StringMap},
        {"Ljava/util/Map;", Kind::StringMap},
    };
    // V is taken only as a result and a map only as a parameter: HostArg has no empty alternative
    // and HostValue has no map.
    if (isResult && text.starts_with("V")) {
        text.remove_prefix(1);
        return Kind::Void;
    }
    for (const Known& k : known) {
        if (text.starts_with(k.code) && !(isResult && k.kind == Kind::StringMap)) {
            text.remove_prefix(k.code.size());
            return k.kind;
        }
    }
    return std::nullopt;
}

// Consumes the text from the front: "(Ljava/lang/String;I)Z" gives the parameters String and Int
// and the result Bool. Without a ")" the loop still ends, because readType finds no type in the
// empty rest. Text left after the result makes the whole signature invalid.
std::optional<Signature> parseSignature(std::string_view text) {
    if (!text.starts_with("(")) {
        return std::nullopt;
    }
    text.remove_prefix(1);
    Signature signature;
    while (!text.starts_with(")")) {
        const std::optional<Kind> kind = readType(text, false);
        if (!kind) {
            return std::nullopt;
        }
        signature.parameters.push_back(*kind);
    }
    text.remove_prefix(1);
    const std::optional<Kind> result = readType(text, true);
    if (!result || !text.empty()) {
        return std::nullopt;
    }
    signature.result = *result;
    return signature;
}

struct Entry {
    Signature signature;
    HostMethod method;
};

std::map<std::string, Entry, std::less<>>& registry() {
    static std::map<std::string, Entry, std::less<>> methods;
    return methods;
}

// Gives "class/path.name(parameters)result", so methods that share a name but differ in signature
// are separate entries. The signature text counts as written: Map and HashMap parse to the same
// kind but make different keys.
std::string keyOf(std::string_view classPath, std::string_view name, std::string_view signature) {
    std::string key;
    key.reserve(classPath.size() + name.size() + signature.size() + 1);
    key.append(classPath).append(".").append(name).append(signature);
    return key;
}

HostValue neutralValue(Kind kind) {
    switch (kind) {
    case Kind::Bool:
        return false;
    case Kind::Int:
        return 0;
    case Kind::String:
        return std::string();
    default:
        return std::monostate();
    }
}

} // namespace

bool HostCalls::registerMethod(std::string_view classPath, std::string_view name, std::string_view signature,
                               HostMethod method) {
    const std::optional<Signature> parsed = parseSignature(signature);
    // An empty function is refused here because calling one would throw later, in call().
    if (!parsed || !method) {
        logError("host method %.*s.%.*s%.*s cannot be registered: %s", static_cast<int>(classPath.size()),
                 classPath.data(), static_cast<int>(name.size()), name.data(),
                 static_cast<int>(signature.size()), signature.data(),
                 parsed ? "no implementation" : "unsupported signature");
        return false;
    }
    registry()[keyOf(classPath, name, signature)] = Entry{*parsed, std::move(method)};
    return true;
}

bool HostCalls::hasMethod(std::string_view classPath, std::string_view name, std::string_view signature) {
    return registry().contains(keyOf(classPath, name, signature));
}

std::optional<HostValue> HostCalls::call(std::string_view classPath, std::string_view name,
                                         std::string_view signature, const std::vector<HostArg>& args) {
    const std::string key = keyOf(classPath, name, signature);
    const auto it = registry().find(key);
    if (it == registry().end()) {
        logDebug("host method %s not found", key.c_str());
        return std::nullopt;
    }
    // A copy: the method may register or remove methods while it runs.
    const Entry entry = it->second;
    const std::vector<Kind>& expected = entry.signature.parameters;
    bool matches = args.size() == expected.size();
    // Testing matches first stops at the first mismatch and keeps expected[i] in range when the
    // counts differ.
    for (size_t i = 0; matches && i < args.size(); ++i) {
        // HostArg has no alternative for Void, so its indexes are one lower: String is Kind 3 and
        // HostArg index 2.
        matches = args[i].index() == static_cast<size_t>(expected[i]) - 1;
    }
    if (!matches) {
        logWarning("host method %s called with arguments that do not match its signature", key.c_str());
        return std::nullopt;
    }
    HostValue result = entry.method(args);
    // HostValue starts with monostate, which lines up with Void at 0, so no shift is needed here.
    if (result.index() != static_cast<size_t>(entry.signature.result)) {
        logWarning("host method %s returned a value of the wrong type", key.c_str());
        result = neutralValue(entry.signature.result);
    }
    return result;
}

void HostCalls::unregisterAll() {
    registry().clear();
}

} // namespace engine
