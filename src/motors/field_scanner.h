// Reads whitespace-separated fields from one text line the way the "%s", "%d", "%lf" and "%f"
// conversions of scanf do, but into std::string and checked numbers: words are bounded by the
// line, integers saturate at the int range, and reals must be finite (no "inf" or "nan").
#pragma once

#include <string>
#include <string_view>

namespace altiq {

class FieldScanner {
  public:
    explicit FieldScanner(std::string_view text) : text_(text) {}

    // Each skips leading whitespace and returns false, leaving `out` alone, when the next field
    // does not convert; as with scanf, the caller then stops reading fields.
    bool read_word(std::string& out);
    bool read_int(int& out);
    bool read_double(double& out);
    bool read_float(float& out);

    std::size_t position() const { return pos_; }

  private:
    void skip_space();

    std::string_view text_;
    std::size_t pos_ = 0;
};

// strtol-style base-10 integer at the start of `text` (leading whitespace and a sign allowed),
// saturated at the int range. `used` is the number of characters consumed, 0 when there are no
// digits (the value is then 0).
int leading_int(std::string_view text, std::size_t& used);

}  // namespace altiq
