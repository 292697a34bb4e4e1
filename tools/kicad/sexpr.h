#pragma once

#include <QByteArray>

#include <vector>

// A small reader of the s-expressions KiCad writes its footprint files in.
namespace KiCad {

struct Node
{
    QByteArray atom; // the text of an atom (quotes removed), or the first atom of a list
    std::vector<Node> items;
    bool isList = false;

    // The first sub-list whose head is `head`, or nullptr.
    const Node *child(const char *head) const;
    // Head of a list: its first item's text.
    QByteArray head() const { return isList && !items.empty() ? items.front().atom : QByteArray(); }
    // Text of the item at `index` (0 is the head), empty when there is none or it is a list.
    QByteArray text(size_t index) const;
    double number(size_t index, double fallback = 0, bool *ok = nullptr) const;
};

// Parses one expression; false with a reason (and the byte offset) in *error when the text is none.
bool parse(const QByteArray &text, Node *root, QByteArray *error);

} // namespace KiCad
