// The resource-script reader: a small tokenizer and a statement parser.
#include "script.h"

#include <cctype>
#include <fstream>
#include <sstream>

namespace rc {
namespace {

// The cast matters because toupper is undefined for negative values, which a plain char above 127
// can give.
std::string upper(std::string s) {
    for (char& c : s) c = char(std::toupper((unsigned char)c));
    return s;
}

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Error(path + ": cannot be read");
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The result is meant for join: "res/app.rc" gives "res", "app.rc" gives ".", and "/app.rc" gives
// an empty folder, which join turns back into a path at the root.
std::string folder_of(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

// Script paths may use backslashes, so folder "res" and name "icons\app.ico" give
// "res/icons/app.ico". A name that starts with a slash after the conversion ignores the folder.
std::string join(const std::string& folder, std::string name) {
    for (char& c : name)
        if (c == '\\') c = '/';
    return !name.empty() && name[0] == '/' ? name : folder + "/" + name;
}

// For a Number, text keeps the spelling from the script, so messages can quote it while value
// carries the result. A default token is End, which next() relies on at the end of the text.
struct Token {
    enum Type { Word, Number, String, End } type = End;
    std::string text;
    long value = 0;
    int line = 0;
};

// Reads the script in one forward pass: run() hands the first token of each statement to
// statement(), which pulls the rest through next(). Directives are handled while skipping space,
// so a define takes effect for the tokens after it. The text and the Script are held by reference
// and must outlive the parser.
class Parser {
public:
    Parser(const std::string& text, std::string source, std::string folder, Script& script)
        : text_(text), source_(std::move(source)), folder_(std::move(folder)), script_(script) {}

    void run() {
        for (Token t = next(); t.type != Token::End; t = next()) statement(t);
    }

private:
    // The noreturn mark lets callers such as parse_number and string_literal end in fail() without
    // returning a value. The first error ends the whole parse.
    [[noreturn]] void fail(int line, const std::string& message) {
        throw Error(source_ + ":" + std::to_string(line) + ": " + message);
    }

    void skip_space_and_comments() {
        while (pos_ < text_.size()) {
            char c = text_[pos_];
            if (c == '\n') ++line_, ++pos_;
            else if (std::isspace((unsigned char)c)) ++pos_;
            else if (text_.compare(pos_, 2, "//") == 0) rest_of_line();
            else if (text_.compare(pos_, 2, "/*") == 0) {
                size_t end = text_.find("*/", pos_ + 2);
                if (end == std::string::npos) fail(line_, "unterminated comment");
                for (size_t i = pos_; i < end; ++i) line_ += text_[i] == '\n';
                pos_ = end + 2;
            } else if (c == '#' && at_line_start()) directive();
            else return;
        }
    }

    // Looks back over blanks to the previous newline or the start of the text, so an indented #
    // still opens a directive while one after other text on its line becomes part of a word.
    bool at_line_start() const {
        for (size_t i = pos_; i > 0; --i) {
            char c = text_[i - 1];
            if (c == '\n') return true;
            if (!std::isspace((unsigned char)c)) return false;
        }
        return true;
    }

    // Stops in front of the newline, leaving it for skip_space_and_comments to count; consuming it
    // here would put later line numbers off by one.
    std::string rest_of_line() {
        size_t end = text_.find('\n', pos_);
        if (end == std::string::npos) end = text_.size();
        std::string line = text_.substr(pos_, end - pos_);
        pos_ = end;
        return line;
    }

    void directive() {
        int line = line_;
        std::istringstream words(rest_of_line());
        std::string word, name, value;
        words >> word;
        if (word == "#define") {
            words >> name >> value;
            if (name.empty()) fail(line, "#define without a name");
            // A define without a value is accepted but not stored. One with a value must be
            // numeric here, unlike in an included header.
            if (!value.empty()) defines_[name] = parse_number(value, line);
        } else if (word == "#include") {
            std::string file;
            std::getline(words >> std::ws, file);
            if (file.size() < 2) fail(line, "#include without a file");
            std::string path = join(folder_, file.substr(1, file.size() - 2));
            // Recorded as an input so that the dependency file names the header too.
            script_.inputs.push_back(path);
            read_defines(read_file(path));
        } else if (word != "#pragma" && word != "#ifdef" && word != "#ifndef" && word != "#endif" && word != "#undef") {
            fail(line, "unsupported directive " + word);
        }
    }

    // Takes only numeric defines from a header and passes over all its other lines, nested
    // includes among them, so ordinary C++ declarations do no harm. Errors carry the line of the
    // #include, since line_ belongs to the script.
    void read_defines(const std::string& header) {
        std::istringstream lines(header);
        std::string line;
        while (std::getline(lines, line)) {
            std::istringstream words(line);
            std::string word, name, value;
            words >> word >> name >> value;
            if (word == "#define" && !value.empty() && (std::isdigit((unsigned char)value[0]) || value[0] == '-'))
                defines_[name] = parse_number(value, line_);
        }
    }

    long parse_number(const std::string& s, int line) {
        try {
            size_t used = 0;
            // Base 0 follows C notation: "0x10" is 16 and "010" is 8. A suffix such as the one in
            // "5L" is tolerated.
            long v = std::stol(s, &used, 0);
            if (used < s.size() && std::toupper((unsigned char)s[used]) != 'L') fail(line, "bad number " + s);
            return v;
        } catch (const std::logic_error&) {
            fail(line, "bad number " + s);
        }
    }

    Token next() {
        skip_space_and_comments();
        Token t;
        t.line = line_;
        if (pos_ >= text_.size()) return t;
        char c = text_[pos_];
        if (c == '"') {
            t.type = Token::String;
            // The literal is consumed by the call, including its closing quote.
            t.text = string_literal();
        } else if (c == ',' || c == '{' || c == '}') {
            t.type = Token::Word;
            t.text = std::string(1, c);
            ++pos_;
        } else if (std::isdigit((unsigned char)c) || c == '-') {
            size_t start = pos_++;
            while (pos_ < text_.size() && std::isalnum((unsigned char)text_[pos_])) ++pos_;
            t.type = Token::Number;
            t.text = text_.substr(start, pos_ - start);
            t.value = parse_number(t.text, t.line);
        } else {
            size_t start = pos_;
            while (pos_ < text_.size() && !std::isspace((unsigned char)text_[pos_]) && text_[pos_] != ',' &&
                   text_[pos_] != '"' && text_[pos_] != '{' && text_[pos_] != '}')
                ++pos_;
            t.type = Token::Word;
            t.text = text_.substr(start, pos_ - start);
            // A defined name turns into a Number on the spot: after "#define IDI_APP 101", IDI_APP
            // acts as 101. An unknown name stays a Word and can serve as a textual id.
            if (auto it = defines_.find(t.text); it != defines_.end()) t.type = Token::Number, t.value = it->second;
        }
        return t;
    }

    std::string string_literal() {
        int line = line_;
        std::string out;
        ++pos_;
        while (true) {
            if (pos_ >= text_.size() || text_[pos_] == '\n') fail(line, "unterminated string");
            char c = text_[pos_++];
            if (c == '"') {
                // Two quotes in a row stand for one, so "a""b" reads as a"b; a single one ends the
                // literal.
                if (pos_ < text_.size() && text_[pos_] == '"') {  // "" is a quote
                    out += '"', ++pos_;
                    continue;
                }
                return out;
            }
            if (c != '\\') {
                out += c;
                continue;
            }
            if (pos_ >= text_.size()) fail(line, "unterminated string");
            char e = text_[pos_++];
            switch (e) {
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                // A zero character is kept, as std::string carries its own length.
                case '0': out += '\0'; break;
                case '\\': out += '\\'; break;
                case '"': out += '"'; break;
                default: out += '\\', out += e; break;  // kept as written, like a path
            }
        }
    }

    static bool is_option(const std::string& word) {
        static const char* options[] = {"DISCARDABLE", "MOVEABLE", "FIXED", "PURE", "IMPURE", "PRELOAD", "LOADONCALL"};
        for (const char* o : options)
            if (upper(word) == o) return true;
        return false;
    }

    // Used after the resource type or STRINGTABLE, where these old memory flags may appear; they
    // are dropped without effect.
    Token next_skipping_options() {
        Token t = next();
        while (t.type == Token::Word && is_option(t.text)) t = next();
        return t;
    }

    Id id_of(const Token& t) {
        Id id;
        if (t.type == Token::Number) {
            // Ids are 16 bits wide, so the range is tested before the cast, which would otherwise
            // fold 65537 into 1.
            if (t.value < 0 || t.value > 0xFFFF) fail(t.line, "id out of range: " + t.text);
            id.number = uint16_t(t.value);
        } else if (t.type == Token::Word || t.type == Token::String) {
            id.is_number = false;
            // Upper-casing makes "Logo" and "LOGO" the same id.
            id.name = upper(t.text);
        } else {
            fail(t.line, "missing id");
        }
        return id;
    }

    // Apart from STRINGTABLE and LANGUAGE, a statement has the form id, type, options, quoted file
    // name. The file is not opened here; compile() reads it later.
    void statement(const Token& first) {
        std::string word = first.type == Token::Word ? upper(first.text) : "";
        if (word == "STRINGTABLE") return string_table(first.line);
        if (word == "LANGUAGE") {
            // The language is read past and not stored; the comma counts as a token, hence three
            // calls.
            next(), next(), next();  // primary , sub
            return;
        }
        Id name = id_of(first);
        Token type = next();
        if (type.type == Token::End) fail(first.line, "resource without a type");
        Token file = next_skipping_options();
        if (file.type != Token::String) fail(first.line, "expected a quoted file name");
        FileResource r;
        r.name = name;
        r.line = first.line;
        r.path = join(folder_, file.text);
        std::string t = type.type == Token::Word ? upper(type.text) : "";
        if (t == "BITMAP") r.kind = Kind::Bitmap;
        else if (t == "ICON") r.kind = Kind::Icon;
        else if (t == "CURSOR") r.kind = Kind::Cursor;
        else if (t == "RCDATA") r.type = Id{true, 10, ""};
        else r.type = id_of(type);
        if (t == "STRINGTABLE" || t == "DIALOG" || t == "MENU") fail(type.line, "unsupported statement " + t);
        script_.files.push_back(r);
        script_.inputs.push_back(r.path);
    }

    void string_table(int line) {
        Token open = next_skipping_options();
        if (!(open.type == Token::Word && (upper(open.text) == "BEGIN" || open.text == "{")))
            fail(line, "STRINGTABLE without BEGIN");
        // Each round takes one id, an optional comma and one quoted text, until END or a closing
        // brace.
        for (Token t = next();; t = next()) {
            if (t.type == Token::End) fail(line, "STRINGTABLE without END");
            if (t.type == Token::Word && (upper(t.text) == "END" || t.text == "}")) return;
            if (t.type != Token::Number || t.value < 0 || t.value > 0xFFFF) fail(t.line, "expected a string id");
            Token text = next();
            if (text.type == Token::Word && text.text == ",") text = next();
            if (text.type != Token::String) fail(text.line, "expected a quoted string");
            // All string tables of the script share this map, so an id repeated in a later table
            // is refused as well.
            if (!script_.strings.emplace(uint16_t(t.value), text.text).second)
                fail(t.line, "string " + std::to_string(t.value) + " defined twice");
        }
    }

    const std::string& text_;
    std::string source_, folder_;
    Script& script_;
    size_t pos_ = 0;
    int line_ = 1;
    std::map<std::string, long> defines_;
};

}  // namespace

Script parse_script(const std::string& text, const std::string& source_name, const std::string& folder) {
    Script script;
    Parser(text, source_name, folder, script).run();
    return script;
}

// The script's own path goes in front of the headers and resource files found by the parser;
// parse_script alone does not list it.
Script read_script(const std::string& path) {
    Script script = parse_script(read_file(path), path, folder_of(path));
    script.inputs.insert(script.inputs.begin(), path);
    return script;
}

}  // namespace rc
