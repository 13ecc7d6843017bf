#pragma once

// Another workstation writing while a question of this one is up: the background boxes are
// answered as AmbienteProva answers them (recorded, answered from risposte), and azione runs
// once, while the first box whose text begins with inizio is up, before it is answered.

#include "AmbienteProva.h"

#include <functional>
#include <memory>

inline void mentreChiede(AmbienteProva &amb, const QString &inizio, std::function<void()> azione)
{
    auto daFare = std::make_shared<std::function<void()>>(std::move(azione));
    MessaggioSfondo::impostaRisponditore([&amb, inizio, daFare](const MessaggioSfondo &box) {
        amb.messaggi.append(MessaggioVisto::di(box));
        if (*daFare && box.text().startsWith(inizio)) {
            const std::function<void()> ora = std::exchange(*daFare, {});
            ora();
        }
        if (amb.risposte.empty())
            return 1;
        const int r = amb.risposte.front();
        amb.risposte.pop_front();
        return r;
    });
}
