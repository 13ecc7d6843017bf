#pragma once

#include <QString>
#include <QStringList>

// Where a list of names stands for a text typed, and where an arrow key leads from it. Names
// are compared as the file compares them, letter case aside; the list stands on a name also
// typed with other breaks between its letters (NameKey); blank entries (a unit without a
// name) are never a name to stand on or go to.
namespace ListedNames {

// The row of the name typed; -1 when the list does not hold it. The name as typed goes
// first, then letter case aside, then the same key (NameKey). Of several equal names, the
// row current when it is one of them, else the first.
int rowOf(const QStringList &names, const QString &typed, int current = -1);

// The row an arrow key leads to from the text typed (forward: Down, Page Down), -1 when there
// is none to go to. From a listed name as typed, case included, the next (or previous) name;
// from any other text, the first name beginning with it, else the first name after (the last
// before) its place in alphabetical order. From nothing typed, the first name.
int step(const QStringList &names, const QString &typed, int current, bool forward);

} // namespace ListedNames
