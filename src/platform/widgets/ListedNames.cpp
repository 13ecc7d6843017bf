#include "ListedNames.h"

#include "platform/text/NameKey.h"

namespace ListedNames {

namespace {

bool isName(const QString &entry)
{
    return !entry.trimmed().isEmpty();
}

// The row of the name the typed text matches, preferring the current row.
template <typename Matches> int rowMatching(const QStringList &names, const QString &typed, int current, Matches matches)
{
    if (!isName(typed))
        return -1;
    if (current >= 0 && current < names.size() && matches(names.at(current)))
        return current;
    for (int i = 0; i < names.size(); ++i)
        if (matches(names.at(i)))
            return i;
    return -1;
}

int rowMatching(const QStringList &names, const QString &typed, int current, Qt::CaseSensitivity cs)
{
    return rowMatching(names, typed, current, [&](const QString &name) { return name.compare(typed, cs) == 0; });
}

// The first name from row from on, in the direction given; -1 past the end.
int nextName(const QStringList &names, int from, bool forward)
{
    for (int i = from; i >= 0 && i < names.size(); i += forward ? 1 : -1)
        if (isName(names.at(i)))
            return i;
    return -1;
}

// The row of the name with the typed text's key (NameKey), preferring the current row.
int rowOfKey(const QStringList &names, const QString &typed, int current)
{
    const QString key = NameKey::of(typed);
    if (key.isEmpty())
        return -1;
    return rowMatching(names, typed, current, [&](const QString &name) { return NameKey::of(name) == key; });
}

} // namespace

int rowOf(const QStringList &names, const QString &typed, int current)
{
    // The spelling typed first, then letter case aside, then the breaks between the letters aside.
    int row = rowMatching(names, typed, current, Qt::CaseSensitive);
    if (row < 0)
        row = rowMatching(names, typed, current, Qt::CaseInsensitive);
    return row >= 0 ? row : rowOfKey(names, typed, current);
}

int step(const QStringList &names, const QString &typed, int current, bool forward)
{
    const int listed = rowMatching(names, typed, current, Qt::CaseSensitive);
    if (listed >= 0)
        return nextName(names, listed + (forward ? 1 : -1), forward);
    for (int i = 0; i < names.size(); ++i)
        if (isName(names.at(i)) && names.at(i).startsWith(typed, Qt::CaseInsensitive))
            return i;
    // Past the names beginning with it: the nearest in the direction of the key.
    int found = -1;
    for (int i = 0; i < names.size(); ++i) {
        if (!isName(names.at(i)))
            continue;
        const int order = names.at(i).compare(typed, Qt::CaseInsensitive);
        if (forward && order > 0 && (found < 0 || names.at(i).compare(names.at(found), Qt::CaseInsensitive) < 0))
            found = i;
        if (!forward && order < 0 && (found < 0 || names.at(i).compare(names.at(found), Qt::CaseInsensitive) > 0))
            found = i;
    }
    return found;
}

} // namespace ListedNames
