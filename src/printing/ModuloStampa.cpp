/*
 * Drives one print from capture to dialog and holds the printer between prints. StampaFCPB opens a
 * printer only when none is named in the state. It then checks the object and the sizes, stores
 * the real width, captures the picture, fits the rectangle to the picture's proportion and runs
 * the modal frmStampa, which works on the same Stato through the module. OpenDocPrinter replaces
 * the open PrinterDevice and hands it devModeCorrente. FoglioStampa and Legge_Foglio read the
 * sheet from that device. Errors go to the AvvisiStampa box with a procedure name.
 */
#include "ModuloStampa.h"

#include "AvvisiStampa.h"
#include "CatturaImmagine.h"
#include "PrintSystem.h"
#include "QtPrintSystem.h"
#include "frmStampa.h"

#include <QCoreApplication>
#include <QWidget>

namespace {

// The descriptions of the errors the print command reports.
const QString Descrizione445 = QStringLiteral("L'oggetto non supporta questa azione.");
const QString Descrizione5 = QStringLiteral("Chiamata di routine o argomento non validi.");
const QString Descrizione482 = QStringLiteral("Errore della stampante.");

} // namespace

// A null argument is replaced by the platform default, so m_sistema and m_avvisi are never null,
// and sistema() and avvisi() dereference them without checking.
ModuloStampa::ModuloStampa(std::shared_ptr<PrintSystem> sistema, std::shared_ptr<AvvisiStampa> avvisi)
    : m_sistema(sistema ? std::move(sistema) : std::make_shared<QtPrintSystem>())
    , m_avvisi(avvisi ? std::move(avvisi) : std::make_shared<AvvisiStampaDiSistema>())
{
}

ModuloStampa::~ModuloStampa() = default;

ModuloStampa &ModuloStampa::istanza()
{
    // This is a function-local static, built on first call with the default print system and
    // message boxes; the same object is returned for the rest of the run.
    static ModuloStampa modulo;
    return modulo;
}

void ModuloStampa::impostaSistema(std::shared_ptr<PrintSystem> sistema)
{
    // The open device came from the old system's open, so it is dropped before the system is
    // replaced.
    m_stampante.reset();
    m_sistema = sistema ? std::move(sistema) : std::make_shared<QtPrintSystem>();
}

void ModuloStampa::impostaAvvisi(std::shared_ptr<AvvisiStampa> avvisi)
{
    m_avvisi = avvisi ? std::move(avvisi) : std::make_shared<AvvisiStampaDiSistema>();
}

PrintSystem &ModuloStampa::sistema() const
{
    return *m_sistema;
}

AvvisiStampa &ModuloStampa::avvisi() const
{
    return *m_avvisi;
}

ModuloStampa::Stato &ModuloStampa::stato()
{
    return m_stato;
}

const ModuloStampa::Stato &ModuloStampa::stato() const
{
    return m_stato;
}

// The module keeps ownership; the pointer stops being valid at the next OpenDocPrinter or
// impostaSistema, both of which reset it.
PrinterDevice *ModuloStampa::stampanteAperta() const
{
    return m_stampante.get();
}

void ModuloStampa::errore(QWidget *finestra, const QString &procedura, const QString &testo)
{
    // The procedure name goes into the box title after a fixed prefix, so every error names the
    // step that raised it.
    m_avvisi->errore(finestra, QStringLiteral(" Errore in frmStampaFCPB/") + procedura, testo);
}

QString ModuloStampa::GetDefPrinterName(QWidget *finestra)
{
    const QString nome = m_sistema->defaultPrinterName();
    if (nome.isEmpty())
        errore(finestra, QStringLiteral("GetDefPrinterName"), QStringLiteral("Stampante di default non specificata."));
    return nome;
}

bool ModuloStampa::OpenDocPrinter(QString &nome, QWidget *finestra)
{
    // The reset comes first, so every failing return below leaves no printer open, as the header
    // promises.
    m_stampante.reset();
    if (nome.isEmpty())
        nome = GetDefPrinterName(finestra);
    if (nome.isEmpty())
        return false;
    std::unique_ptr<PrinterDevice> stampante = m_sistema->open(nome);
    if (!stampante) {
        errore(finestra, QStringLiteral("OpenDocPrinter"), QStringLiteral("Non posso accedere alla stampante richiesta.\n"));
        nome.clear();
        return false;
    }
    // A printer that refuses the current settings is not kept, and the name is cleared as for a
    // printer that cannot be opened.
    if (!stampante->applySettings(m_stato.devModeCorrente)) {
        errore(finestra, QStringLiteral("OpenDocPrinter"), QStringLiteral("DocumentProperties non funziona."));
        nome.clear();
        return false;
    }
    m_stampante = std::move(stampante);
    return true;
}

bool ModuloStampa::Imposta_DevMode(const QString &)
{
    // The name is not used: the settings always go to the device opened last, and the result is
    // false when there is none.
    return m_stampante && m_stampante->applySettings(m_stato.devModeCorrente);
}

bool ModuloStampa::Legge_Foglio(const QString &nome, int &larghezza, int &altezza, int &orientamento)
{
    if (nome.isEmpty()) {
        larghezza = altezza = orientamento = -1;
        return false;
    }
    // Without an open printer the sheet is 0x0, which foglioMisurabile rejects.
    const QSize foglio = m_stampante ? m_stampante->sheetMillimetres() : QSize(0, 0);
    larghezza = foglio.width();
    altezza = foglio.height();
    // The orientation reported is the one in the settings record, not one read back from the
    // device.
    orientamento = m_stato.devModeCorrente.orientamento;
    return GeometriaStampa::foglioMisurabile(foglio);
}

bool ModuloStampa::FoglioStampa(int &larghezza, int &altezza, std::optional<int> orientamento)
{
    // Reopening each time lets the default printer be resolved and the current settings reapplied
    // before the sheet is measured.
    if (!OpenDocPrinter(m_stato.nomeStampante)) {
        larghezza = altezza = -1;
        return false;
    }
    if (orientamento) {
        if (*orientamento != ImpostazioniStampante::Verticale && *orientamento != ImpostazioniStampante::Orizzontale) {
            errore(nullptr, QStringLiteral("FoglioStampa"), QStringLiteral("Orientamento errato"));
            larghezza = altezza = -1;
            return false;
        }
        // The new orientation is written into devModeCorrente before it is applied, so it is also
        // what later opens hand to the printer.
        m_stato.devModeCorrente.orientamento = *orientamento;
        Imposta_DevMode(m_stato.nomeStampante);
    }
    // Legge_Foglio needs an orientation out-parameter; FoglioStampa returns only the sizes.
    int orientamentoLetto = 0;
    return Legge_Foglio(m_stato.nomeStampante, larghezza, altezza, orientamentoLetto);
}

bool ModuloStampa::StampaFCPB(QObject *oggetto, int x, int y, int larghezza, int altezza, int orientamento,
                              const QString &nomeDocumento, float scalaStampa, bool comeControllo)
{
    auto *widget = qobject_cast<QWidget *>(oggetto);
    QWidget *finestraOggetto = widget ? widget->window() : nullptr;

    // A printer already named in the state is reused as it stands, so a print starts with the
    // printer the previous one left.
    if (m_stato.nomeStampante.isEmpty() && !OpenDocPrinter(m_stato.nomeStampante, finestraOggetto))
        return false;

    // Every failure after this point also clears the captured picture, so a failed print leaves no
    // image in the state.
    auto fallisce = [&](const QString &testoPasso, const QString &descrizione) {
        errore(finestraOggetto, QStringLiteral("StampaFCPB"), testoPasso + QStringLiteral("\n\n") + descrizione);
        m_stato.immagine = QImage();
        return false;
    };

    m_stato.modoStampa = widget != nullptr;
    if (!widget)
        return fallisce(QStringLiteral("L' oggetto da stampare\ne' di tipo errato."), Descrizione445);
    if (larghezza <= 0 || altezza <= 0)
        return fallisce(QStringLiteral("Parametri errati.\n\nLa larghezza e l' altezza di stampa\n"
                                       "richieste devono essere > 0."),
                        Descrizione5);

    m_stato.oggettoStampa = oggetto;
    // With a scale given, the real width is the print width times the scale (150 mm at 20 gives
    // 3000); with 0, the object's own twips width is used.
    m_stato.larghezzaReale = scalaStampa != 0.0f ? float(larghezza) * scalaStampa
                                                 : float(CatturaImmagine::larghezzaPropria(widget));

    frmStampa dialogo(*this, finestraOggetto);
    dialogo.impostaRettangolo(x, y, larghezza, altezza);

    const bool perImmagine = CatturaImmagine::eCasellaImmagine(widget) && !comeControllo;
    m_stato.immagine = perImmagine ? CatturaImmagine::immagineDellaCasella(widget)
                                   : CatturaImmagine::catturaWidget(widget);
    // A null picture raises two boxes: one under Legge_PictureBox, then the StampaFCPB failure
    // with the printer-error description.
    if (m_stato.immagine.isNull()) {
        errore(finestraOggetto, QStringLiteral("Legge_PictureBox"),
               QStringLiteral("Formato grafico sconosciuto.\n\nL' operazione di stampa viene interrotta."));
        return fallisce(QStringLiteral("Si e' verificata una condizione\ninaspettata elaborando l' immagine."),
                        Descrizione482);
    }

    // "Mantieni proporzioni" is ticked when the dialog opens: the picture keeps its own shape
    // inside the rectangle asked (the whole sheet, for the record windows), centred in it.
    m_stato.rettangoloChiesto = m_stato.rettangolo;
    // A 800x600 picture gives 1.333. The picture is non-null here, so its size is positive and the
    // proportion is above 0.
    m_stato.proporzione = GeometriaStampa::proporzioneImmagine(m_stato.immagine.size());
    dialogo.impostaRettangolo(GeometriaStampa::rettangoloProporzionato(m_stato.rettangoloChiesto, m_stato.proporzione));

    // An empty document name falls back to the object's objectName.
    m_stato.nomeDoc = nomeDocumento.isEmpty() ? oggetto->objectName() : nomeDocumento;
    m_stato.orientamentoRichiesto = orientamento;

    QCoreApplication::processEvents();
    dialogo.exec();
    // The picture is dropped when the dialog closes, so it is held only while the dialog is open;
    // the result is true whether or not the user printed.
    m_stato.immagine = QImage();
    return true;
}
