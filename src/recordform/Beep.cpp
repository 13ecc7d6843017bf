/*
 * Keeps one replaceable sound function in a function-local static; suona calls it when set and the
 * system beep otherwise.
 */
#include "Beep.h"

#include <QApplication>

namespace Beep {

namespace {
std::function<void()> &suoneria()
{
    static std::function<void()> s;
    return s;
}
} // namespace

void suona()
{
    if (suoneria())
        suoneria()();
    else
        QApplication::beep();
}

void impostaSuoneria(std::function<void()> nuova)
{
    suoneria() = std::move(nuova);
}

} // namespace Beep
