#pragma once
// The result of parsing one configuration table.

// `complete` is what the loading step counts: true when the parser has read its table (also when some
// rows were logged and skipped), false when the table could not be read or its parse had to stop, in
// which case loading never finishes. `value` holds whatever was read either way.
template <class T>
struct TableParse {
    T value{};
    bool complete = false;
};
