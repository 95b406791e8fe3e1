/*
 * Estimates how many tokens GLSL source turns into once its macros are expanded, without actually
 * expanding them. ofShaderExpandedTokens joins continued lines and hands each #define to an
 * Estimator. It gathers the remaining non-directive lines as code. Each definition is costed as a
 * Form when it is read, and the code is then costed against every macro gathered. Counts saturate
 * at kCap, so macros that double at each nesting level yield a large finite number rather than
 * overflowing.
 */
#include <algorithm>
#include <cctype>
#include <map>
#include <sstream>
#include <vector>

#include "ofGlDetail.h"

namespace {

constexpr double kCap = 1e15;

// A token count as a constant plus a multiple of each parameter's argument: what a
// function-like macro's body costs once its arguments are known.
struct Form {
  double constant = 0;
  std::map<std::string, double> per;  // parameter -> how many times its argument appears
  // Adds @p o scaled by @p times. A plain macro uses a factor of 1, and a parameter's count
  // becomes the factor for its argument's cost.
  void add(const Form& o, double times) {
    constant = std::min(kCap, constant + times * o.constant);
    for (const auto& [p, n] : o.per) per[p] = std::min(kCap, per[p] + times * n);
  }
};

struct Macro {
  bool function = false;
  std::vector<std::string> params;
  Form body;
};

std::vector<std::string> tokens(const std::string& text) {
  std::vector<std::string> out;
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (std::isspace(c)) {
      i++;
    } else if (std::isalnum(c) || c == '_') {
      size_t j = i;
      while (j < text.size() &&
             (std::isalnum(static_cast<unsigned char>(text[j])) || text[j] == '_'))
        j++;
      out.push_back(text.substr(i, j - i));
      i = j;
    } else {
      out.push_back(std::string(1, text[i++]));
    }
  }
  return out;
}

class Estimator {
 public:
  // The cost of tokens [at, end), with @p params standing for themselves.
  Form run(const std::vector<std::string>& t, size_t& at, size_t end,
           const std::vector<std::string>& params) const {
    Form f;
    while (at < end) {
      const std::string& tok = t[at];
      // Parameters are counted symbolically, so a body's cost stays a function of its arguments.
      if (std::find(params.begin(), params.end(), tok) != params.end()) {
        f.per[tok] += 1;
        at++;
        continue;
      }
      // Unknown names and punctuation cost one token each.
      const auto m = macros.find(tok);
      if (m == macros.end()) {
        f.constant = std::min(kCap, f.constant + 1);
        at++;
        continue;
      }
      if (!m->second.function) {
        f.add(m->second.body, 1);
        at++;
        continue;
      }
      // A function-like macro without its parentheses is just a name.
      if (at + 1 >= end || t[at + 1] != "(") {
        f.constant = std::min(kCap, f.constant + 1);
        at++;
        continue;
      }
      // Steps past the name and "(". Arguments split only at commas at depth 0, so f(a,(b,c)) has
      // two. The break on `depth-- == 0` is the matching ")".
      at += 2;
      std::vector<Form> args(1);
      int depth = 0;
      size_t argStart = at;
      for (; at < end; at++) {
        if (t[at] == "(") depth++;
        if (t[at] == ")" && depth-- == 0) break;
        if (t[at] == "," && depth == 0) {
          size_t a = argStart;
          args.back() = run(t, a, at, params);
          args.emplace_back();
          argStart = at + 1;
        }
      }
      size_t a = argStart;
      args.back() = run(t, a, at, params);
      if (at < end) at++;  // the closing parenthesis
      const Macro& mac = m->second;
      // For example, with SQ(x) defined as x*x (constant 1, x twice), SQ(SQ(a)) costs the inner
      // 1+2*1=3 and the outer 1+2*3=7, matching a*a*a*a.
      f.add(Form{mac.body.constant, {}}, 1);
      for (size_t p = 0; p < mac.params.size() && p < args.size(); p++) {
        const auto n = mac.body.per.find(mac.params[p]);
        if (n != mac.body.per.end()) f.add(args[p], n->second);
      }
    }
    return f;
  }

  void define(const std::string& rest) {
    size_t i = 0;
    while (i < rest.size() && std::isspace(static_cast<unsigned char>(rest[i]))) i++;
    size_t j = i;
    while (j < rest.size() && (std::isalnum(static_cast<unsigned char>(rest[j])) || rest[j] == '_'))
      j++;
    // A define with no name is ignored, as is one whose parameter list never closes.
    if (j == i) return;
    Macro m;
    const std::string name = rest.substr(i, j - i);
    std::string body = rest.substr(j);
    if (j < rest.size() && rest[j] == '(') {
      m.function = true;
      const size_t close = rest.find(')', j);
      if (close == std::string::npos) return;
      for (const std::string& tok : tokens(rest.substr(j + 1, close - j - 1)))
        if (tok != ",") m.params.push_back(tok);
      body = rest.substr(close + 1);
    }
    const std::vector<std::string> t = tokens(body);
    size_t at = 0;
    // The body is costed against the macros already defined. A name in its own body therefore
    // counts as one token, or as its earlier definition, and never recurses.
    m.body = run(t, at, t.size(), m.params);
    macros[name] = m;
  }

  std::map<std::string, Macro> macros;
};

}  // namespace

double ofShaderExpandedTokens(const std::string& source) {
  Estimator e;
  std::string code;
  std::istringstream in(source);
  std::string line;
  while (std::getline(in, line)) {
    // Continued lines are one line to the preprocessor.
    while (!line.empty() && line.back() == '\\') {
      std::string next;
      if (!std::getline(in, next)) break;
      line.pop_back();
      line += next;
    }
    size_t i = line.find_first_not_of(" \t");
    // Directive lines other than #define are left out of the code and cost nothing.
    if (i != std::string::npos && line[i] == '#') {
      i = line.find_first_not_of(" \t", i + 1);
      if (i != std::string::npos && line.compare(i, 6, "define") == 0) e.define(line.substr(i + 6));
      continue;
    }
    code += line;
    code += '\n';
  }
  const std::vector<std::string> t = tokens(code);
  size_t at = 0;
  // At the top level there are no parameters, so the constant is the whole count.
  return e.run(t, at, t.size(), {}).constant;
}
