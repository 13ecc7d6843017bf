#pragma once

#include "SuperficieSfondo.h"

#include <QWidget>

#include <functional>

class ImmagineStirata;
class PanelStatusBar;
class QLabel;
class QTimer;

// The background window: a picture over the whole screen behind every other window, with
// a status bar along the bottom (date, time, "Gestione" and the panel the other windows
// write), the hidden error picture ImgErrore and the banner Avviso at the top. It is
// disabled for the whole run and takes no input; closing it ends the program at once.
class Sfondo : public QWidget, public SuperficieSfondo
{
    Q_OBJECT

public:
    // The user's own picture, when present; otherwise the program draws one.
    static constexpr const char *FileImmagine = "Picture/Sfondo.jpg";
    static constexpr int PannelloAttivita = 4;

    // Installs itself as the SuperficieSfondo in use.
    explicit Sfondo(QWidget *parent = nullptr);
    ~Sfondo() override;

    // The one background window of the run, created the first time anything asks for it.
    static Sfondo *istanza();

    // SuperficieSfondo
    void mostraScritta(const QString &text) override;
    void nascondiScritta() override;
    void mostraImmagineErrore() override;
    void nascondiImmagineErrore() override;
    void scriviPannelloStato(int panel, const QString &text) override;

    // The record windows name themselves in the error picture's tooltip.
    void impostaSuggerimentoImmagineErrore(const QString &toolTip);

    PanelStatusBar *barraStato() const;
    QString testoPannelloStato(int panel) const override;

    // Date and time panels, refreshed each minute.
    void aggiornaOrologio();

    // What closing the window runs; ProgramExit::endNow() unless a test replaces it.
    void impostaFineProgramma(std::function<void()> end);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void caricaImmagine();
    void disponi();
    void programmaOrologio();

    ImmagineStirata *m_immagine = nullptr;
    PanelStatusBar *m_barraStato = nullptr;
    ImmagineStirata *m_immagineErrore = nullptr;
    QLabel *m_scritta = nullptr;
    QTimer *m_orologio = nullptr;
    std::function<void()> m_fineProgramma;
};
