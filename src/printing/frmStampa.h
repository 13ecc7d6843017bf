#pragma once

#include "GeometriaStampa.h"

#include <QDialog>
#include <QRect>

class ModuloStampa;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTimer;
class QToolButton;
class SuperficieAnteprima;

// The print dialog: printer and its properties, copies, the print rectangle (size,
// margins, proportions, centring, scale) with a live preview of the sheet, the enlarged
// preview, "&Stampa" and "&Chiudi". It works on the print module's state, which outlives
// it: "&Chiudi" puts back the copies and printer settings it found, Esc and the close box
// keep what was changed.
class frmStampa : public QDialog
{
    Q_OBJECT

public:
    explicit frmStampa(ModuloStampa &modulo, QWidget *parent = nullptr);
    ~frmStampa() override;

    // Writes the margins and the printed size into their boxes, as the print command does
    // before the dialog shows (each box applies its own rule).
    void impostaRettangolo(int x, int y, int larghezza, int altezza);
    void impostaRettangolo(const GeometriaStampa::RettangoloMm &r);

    // The file the preview is saved to by a double click on "&Nome:".
    static QString fileAnteprima();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void costruisci();
    void collega();
    int pixelDaTwips(int twips) const;

    void attivazione();
    void cambioStampante();
    void proprietaStampante();
    void stampa();
    void chiudi();

    void Disegna_Foglio();
    void Preview();
    void lampeggia();
    void coloraAvviso();

    void regolaLarghezza();
    void regolaAltezza();
    void regolaMargine(QLineEdit *casella, int &margine);
    void regolaCopie();
    void seguiLarghezza();
    void seguiAltezza();
    void proporzioni();
    void centro();
    void usaTuttoIlFoglio();
    void margineZero();
    void applicaScala();

    void apriIngrandimento();
    void chiudiIngrandimento();
    void salvaAnteprima();

    bool filtraTasto(QLineEdit *casella, QKeyEvent *event);
    void scriviNumero(QLineEdit *casella, int valore);

    ModuloStampa &m_modulo;
    bool m_attivato = false;
    bool m_avvisoRosso = true;
    bool m_ingrandito = false;
    QRect m_geometriaNormale;

    QGroupBox *m_zFrame1 = nullptr;
    QLabel *m_zLabel1 = nullptr;
    QComboBox *m_cboPrinterNames = nullptr;
    QPushButton *m_cmdProprieta = nullptr;
    QLabel *m_lblNessunaStampante = nullptr;
    QLabel *m_lblLblNCopie = nullptr;
    QLineEdit *m_txtNCopies = nullptr;
    QSpinBox *m_updNCopies = nullptr;
    QPushButton *m_cmdStampa = nullptr;
    QPushButton *m_cmdChiudi = nullptr;

    QGroupBox *m_fraFoglio = nullptr;
    QLabel *m_lblFgW = nullptr;
    QLabel *m_lblFgH = nullptr;
    QWidget *m_areaFoglio = nullptr;
    QFrame *m_shpFoglio = nullptr;
    QFrame *m_shpBordo = nullptr;
    SuperficieAnteprima *m_picPreview = nullptr;
    QLabel *m_lblStampaInCorso = nullptr;
    QLabel *m_lblFuoriFoglio = nullptr;
    QTimer *m_timer1 = nullptr;

    QLineEdit *m_txtPrW = nullptr;
    QSpinBox *m_updPrW = nullptr;
    QLineEdit *m_txtPrH = nullptr;
    QSpinBox *m_updPrH = nullptr;
    QPushButton *m_cmdMax = nullptr;
    QCheckBox *m_chkProporzioni = nullptr;
    QLineEdit *m_txtPrX = nullptr;
    QSpinBox *m_updPrX = nullptr;
    QLineEdit *m_txtPrY = nullptr;
    QSpinBox *m_updPrY = nullptr;
    QPushButton *m_cmdOrigine = nullptr;
    QCheckBox *m_chkCentro = nullptr;
    QLabel *m_lblLblScala = nullptr;
    QLabel *m_lblPScala = nullptr;
    QLineEdit *m_txtScala = nullptr;
    QToolButton *m_cmdScalaOK = nullptr;

    QWidget *m_picZoom = nullptr;
    QFrame *m_shpFoglioZoom = nullptr;
    SuperficieAnteprima *m_picPreviewZoom = nullptr;
};
