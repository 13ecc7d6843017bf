#pragma once

#include <QDialog>

#include <functional>

class ImmagineStirata;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolButton;

// The import window: shows the condominium the units go to, lets the user choose the
// workbook, shows how the workbook must be laid out, and runs the import.
class FrmImporta : public QDialog
{
    Q_OBJECT

public:
    explicit FrmImporta(QWidget *parent = nullptr);
    ~FrmImporta() override;

    // Opens the window modally on a condominium (its id, name, address and total
    // thousandths, shown as given). Returns the number of units the import added
    // (0 when none was added, the import failed before any, or it was not run).
    static int apri(QWidget *parent, int idCondominio, const QString &condominio, const QString &indirizzo,
                    const QString &millesimiTotale);

    // The open-file dialog: gets the parent, the starting folder, the title and the
    // filter, and returns the chosen file's full path (empty when cancelled). Tests
    // put their own; an empty function puts back the system's dialog.
    using SceltaFile = std::function<QString(QWidget *parent, const QString &cartella, const QString &titolo,
                                             const QString &filtro)>;
    static void impostaSceltaFile(SceltaFile scelta);

    // Direct.txt in the program folder: the folder of the workbook last chosen.
    static QString percorsoDirect();

    // The condominium's id as text, as the opener sets it.
    QString Tag() const { return m_tag; }
    void impostaTag(const QString &tag) { m_tag = tag; }

    QLineEdit *Text1() const { return m_text1; }
    QLineEdit *Text2() const { return m_text2; }
    QLineEdit *Text3() const { return m_text3; }
    QLineEdit *Text4() const { return m_text4; }
    QProgressBar *ProgressBar1() const { return m_progressBar1; }
    QFrame *Frame1() const { return m_frame1; }
    QGroupBox *Frame2() const { return m_frame2; }

    // The units the last import added.
    int aggiunte() const { return m_aggiunte; }

    void Command1_Click();
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();

    void done(int risultato) override;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void costruisci();
    void costruisciIstruzioni();
    void collocaIstruzioni();
    void avanzamento(int riga, const QString &nominativo);
    void chiudiDopoImportazione();

    QString m_tag;
    int m_aggiunte = 0;
    int m_righeDalRidisegno = 0;
    QFrame *m_frame1 = nullptr;
    QLabel *m_intestazione = nullptr; // LbLabel(2), the heading above the condominium
    ImmagineStirata *m_imgZelmi = nullptr;
    QLineEdit *m_text1 = nullptr;
    QLineEdit *m_text2 = nullptr;
    QLineEdit *m_text3 = nullptr;
    QLineEdit *m_text4 = nullptr;
    QPushButton *m_command4 = nullptr;
    QPushButton *m_command5 = nullptr;
    QToolButton *m_command1 = nullptr;
    QProgressBar *m_progressBar1 = nullptr;
    QGroupBox *m_frame2 = nullptr;
};
