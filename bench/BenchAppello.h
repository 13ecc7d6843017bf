#pragma once

// The roll-call and voting windows opened on the benches' condominium and assembly, as the
// main window would open them, and what the benchmarks of the two windows time alike on a
// condominium of 1,000 units.

#include "support/RecordingLauncher.h"

#include "rollcall/ContestoAppello.h"

#include "platform/database/Recordset.h"
#include "platform/database/Database.h"

#include <benchmark/benchmark.h>

#include <QAction>
#include <QPushButton>
#include <QRadioButton>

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

// The opening until the window shows its 1,000 units with the loading over, and pronta
// (when given) agrees; the closing is not timed.
template <typename Finestra>
void misuraApertura(benchmark::State &state, int idCondominio, int idAssemblea,
                    bool (*pronta)(const Finestra &) = nullptr)
{
    for (auto _ : state) {
        auto w = apertaBench<Finestra>(idCondominio, idAssemblea);
        if (w->DatPrimaryRs()->recordCount() != 1000 || w->inCaricamento() || (pronta && !pronta(*w)))
            state.SkipWithError("not opened");
        state.PauseTiming();
        w.reset();
        state.ResumeTiming();
    }
}

// The 501st unit marked present and absent in turn, through the presence option and the
// "absent" button.
template <typename Finestra> void misuraClicPresenza(benchmark::State &state, int idCondominio, int idAssemblea)
{
    auto w = apertaBench<Finestra>(idCondominio, idAssemblea);
    w->DatPrimaryRs()->setAbsolutePosition(500);
    auto *presenza = w->template findChild<QRadioButton *>(QStringLiteral("Option1(0)"));
    auto *assente = w->template findChild<QPushButton *>(QStringLiteral("Command6"));
    bool presente = false;
    for (auto _ : state) {
        presente = !presente;
        if (presente)
            presenza->click();
        else
            assente->click();
    }
}

// The attendance list through its menu, every unit of the condominium present; they are
// absent again afterwards. launcher: the one installed, which the list is handed to.
template <typename Finestra>
void misuraElencoPresenti(benchmark::State &state, const RecordingLauncher &launcher, int idCondominio, int idAssemblea)
{
    Database::shared()->exec(QStringLiteral("UPDATE ANAGRAFICA SET PRESENZA = 1 WHERE IdCondominio = ?"), {idCondominio});
    auto w = apertaBench<Finestra>(idCondominio, idAssemblea);
    QAction *elenco = w->template findChild<QAction *>(QStringLiteral("Munstampaastanze"));
    for (auto _ : state)
        elenco->trigger();
    if (launcher.requests.isEmpty())
        state.SkipWithError("not written");
    Database::shared()->exec(QStringLiteral("UPDATE ANAGRAFICA SET PRESENZA = 0 WHERE IdCondominio = ?"), {idCondominio});
}
