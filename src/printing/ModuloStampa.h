#pragma once

#include "GeometriaStampa.h"
#include "ImpostazioniStampante.h"

#include <QImage>
#include <QPointer>
#include <QSize>
#include <QString>

#include <memory>
#include <optional>

class AvvisiStampa;
class PrintSystem;
class PrinterDevice;
class QObject;
class QWidget;

// The print module: the printer in use and its settings, the copies, the print rectangle
// and the captured picture. One instance lives for the whole run, so that each print
// starts from what the previous one left; the print dialog is made and discarded for
// each print, the state is not.
class ModuloStampa
{
public:
    struct Stato
    {
        QString nomeStampante;   // printer in use: the default one until the user prints
        QString stampanteScelta; // printer selected in the dialog
        ImpostazioniStampante devModeCorrente;
        ImpostazioniStampante devModeSalvato; // taken when the dialog opens, restored by "&Chiudi"
        int copie = 0;
        int copieIniziali = 0;
        int orientamentoRichiesto = 0;
        bool modoStampa = false;
        QPointer<QObject> oggettoStampa;
        QSize foglio;                             // LarghezzaFoglio x AltezzaFoglio, mm
        GeometriaStampa::RettangoloMm rettangolo; // MargineX, MargineY, LarghezzaStampa, AltezzaStampa
        // The rectangle the print command asked for, within the boxes' limits: the picture
        // fills it while the proportions are not kept.
        GeometriaStampa::RettangoloMm rettangoloChiesto;
        float proporzione = 1.0f; // the captured picture's own, once it is captured
        float larghezzaReale = 0.0f;
        QString nomeDoc;
        int modoColore = 0; // 1 monochrome: the preview is grey
        QImage immagine;    // the captured picture, while the dialog is open
    };

    // The print system and message boxes in use: the machine's printers and the system
    // message box unless replaced.
    explicit ModuloStampa(std::shared_ptr<PrintSystem> sistema = {}, std::shared_ptr<AvvisiStampa> avvisi = {});
    ~ModuloStampa();

    // The one module of the run.
    static ModuloStampa &istanza();

    void impostaSistema(std::shared_ptr<PrintSystem> sistema);
    void impostaAvvisi(std::shared_ptr<AvvisiStampa> avvisi);
    PrintSystem &sistema() const;
    AvvisiStampa &avvisi() const;

    Stato &stato();
    const Stato &stato() const;

    // The printer opened last, or nullptr.
    PrinterDevice *stampanteAperta() const;

    // The default printer's name; empty, after an error box, when there is none.
    QString GetDefPrinterName(QWidget *finestra = nullptr);
    // Opens a printer (the default one for an empty name), which becomes the open printer,
    // and hands the settings over. On failure the name becomes empty and none is open.
    bool OpenDocPrinter(QString &nome, QWidget *finestra = nullptr);
    // Hands the settings over to the open printer.
    bool Imposta_DevMode(const QString &nome);
    // The open printer's sheet for the current settings: -1 when no name, 0 x 0 when the
    // sheet cannot be measured (then false).
    bool Legge_Foglio(const QString &nome, int &larghezza, int &altezza, int &orientamento);

    // The sheet of the printer in use, in millimetres, after setting the orientation
    // asked (1 portrait, 2 landscape; any other value is refused). -1 x -1 on failure.
    bool FoglioStampa(int &larghezza, int &altezza, std::optional<int> orientamento = std::nullopt);

    // Captures the object (a window, a control, or a picture box through its picture
    // unless comeControllo) and opens the print dialog on it; true when everything up to
    // the dialog's closing went without error, whether the user printed or not.
    bool StampaFCPB(QObject *oggetto, int x, int y, int larghezza, int altezza, int orientamento,
                    const QString &nomeDocumento, float scalaStampa, bool comeControllo);

private:
    void errore(QWidget *finestra, const QString &procedura, const QString &testo);

    std::shared_ptr<PrintSystem> m_sistema;
    std::shared_ptr<AvvisiStampa> m_avvisi;
    std::unique_ptr<PrinterDevice> m_stampante;
    Stato m_stato;
};
