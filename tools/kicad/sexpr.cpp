/*
 * Reads KiCad's bracketed text format into a tree of Node values and answers lookups on it. parse
 * runs a recursive Parser over the text, whose one cursor is shared by all nesting levels and only
 * moves forward. A list also copies the atom of its first item, which is its keyword. Atoms are
 * copied out, so the finished tree does not depend on the source text.
 */
#include "sexpr.h"

namespace KiCad {

// Looks at direct children only and returns the first match. The pointer leads into items and is
// void once that vector changes.
const Node *Node::child(const char *head) const
{
    for (const Node &item : items) {
        if (item.isList && !item.items.empty() && item.items.front().atom == head)
            return &item;
    }
    return nullptr;
}

// A missing item, a list and an empty string all give the same empty result.
QByteArray Node::text(size_t index) const
{
    if (index >= items.size() || items[index].isList)
        return QByteArray();
    return items[index].atom;
}

// A missing item reads as empty text, which is no number, so it yields the fallback too; ok tells
// a real 0 from a fallback of 0.
double Node::number(size_t index, double fallback, bool *ok) const
{
    bool good = false;
    const double value = text(index).toDouble(&good);
    if (ok)
        *ok = good;
    return good ? value : fallback;
}

namespace {

class Parser
{
public:
    explicit Parser(const QByteArray &text) : m_p(text.constData()), m_begin(m_p), m_end(m_p + text.size()) {}

    bool expression(Node *node, QByteArray *error, int depth = 0)
    {
        skipBlanks();
        if (m_p == m_end)
            return fail(error, "unexpected end of file");
        // Each level is a recursive call, so unlimited nesting could exhaust the stack.
        if (depth > 200)
            return fail(error, "nested too deeply");
        if (*m_p == ')')
            return fail(error, "unexpected \")\"");
        if (*m_p == '(') {
            ++m_p;
            node->isList = true;
            for (;;) {
                skipBlanks();
                if (m_p == m_end)
                    return fail(error, "unclosed \"(\"");
                if (*m_p == ')') {
                    ++m_p;
                    break;
                }
                // The item is created first and filled in place. The reference stays valid because
                // the nested call adds only to that item's own list.
                node->items.emplace_back();
                if (!expression(&node->items.back(), error, depth + 1))
                    return false;
            }
            if (!node->items.empty())
                node->atom = node->items.front().atom;
            return true;
        }
        if (*m_p == '"') {
            ++m_p;
            QByteArray out;
            while (m_p != m_end && *m_p != '"') {
                // An escaped quote lands in the default case and does not end the string.
                if (*m_p == '\\' && m_p + 1 != m_end) {
                    ++m_p;
                    switch (*m_p) {
                    case 'n':
                        out += '\n';
                        break;
                    case 't':
                        out += '\t';
                        break;
                    default:
                        out += *m_p;
                    }
                } else {
                    out += *m_p;
                }
                ++m_p;
            }
            if (m_p == m_end)
                return fail(error, "unclosed string");
            ++m_p;
            node->atom = out;
            return true;
        }
        const char *start = m_p;
        // The first byte is none of these stops, so at least one is consumed and the loop in the
        // list branch always advances.
        while (m_p != m_end && *m_p != '(' && *m_p != ')' && *m_p != '"' && !isBlank(*m_p))
            ++m_p;
        node->atom = QByteArray(start, int(m_p - start));
        return true;
    }

    bool atEnd()
    {
        skipBlanks();
        return m_p == m_end;
    }

    bool fail(QByteArray *error, const char *why) const
    {
        *error = QByteArray(why) + " at byte " + QByteArray::number(qint64(m_p - m_begin));
        return false;
    }

private:
    static bool isBlank(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f'; }
    void skipBlanks()
    {
        while (m_p != m_end && isBlank(*m_p))
            ++m_p;
    }

    // Must stay declared first: the constructor derives the other two from it, and members are
    // initialised in declaration order.
    const char *m_p;
    const char *m_begin;
    const char *m_end;
};

} // namespace

bool parse(const QByteArray &text, Node *root, QByteArray *error)
{
    Parser parser(text);
    *root = Node();
    if (!parser.expression(root, error))
        return false;
    if (!root->isList)
        return parser.fail(error, "not a list");
    // Trailing blanks are fine, but a second expression in the same text is refused.
    if (!parser.atEnd())
        return parser.fail(error, "text after the closing \")\"");
    return true;
}

} // namespace KiCad
