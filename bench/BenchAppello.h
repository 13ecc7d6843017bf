#pragma once

// The roll-call and voting windows opened on the benches' condominium and assembly, as the
// main window would open them.

#include "rollcall/ContestoAppello.h"

#include <memory>

inline ContestoAppello contestoBench(int idCondominio, int idAssemblea)
{
    ContestoAppello c;
    c.testoScelta = QStringLiteral("%1   | BENCH").arg(idCondominio);
    c.idAssembleaTesto = QString::number(idAssemblea);
    c.dataAssembleaTesto = QStringLiteral("15/03/2024");
    c.idCondominio = idCondominio;
    c.idAssemblea = idAssemblea;
    return c;
}

template <typename Finestra> std::unique_ptr<Finestra> apertaBench(int idCondominio, int idAssemblea)
{
    auto w = std::make_unique<Finestra>(contestoBench(idCondominio, idAssemblea));
    w->show();
    return w;
}
