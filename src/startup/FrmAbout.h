#pragma once

#include "VersioneProgramma.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;

// The about window "Autori e Riferimenti": what the program does, its file name, version
// and the date of its program file, and the authors. F1 opens its help topic, Esc closes
// it, a double click on the description opens the description in the text editor.
class FrmAbout : public QDialog
{
    Q_OBJECT

public:
    // The program file's date as designed, kept when the file is not found.
    static constexpr const char *DataProgettata = "del 19 novembre 2021";
    // The help topic of this window.
    static constexpr int ArgomentoHelp = 817;

    explicit FrmAbout(const VersioneProgramma &version = VersioneProgramma::attuale(), QWidget *parent = nullptr);

    // The description, its four lines each ended by CR LF.
    static QString descrizione();
    // The program file: the executable in the program folder.
    QString fileProgramma() const;

    // F1: the shared help object, or a new one from INI/MyHelp.ini; nothing without help.
    void apriHelp();
    // Double click on the description: Testo.txt in the program folder, in the editor.
    void apriDescrizione();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void mostraDati();

    VersioneProgramma m_datiVersione;
    QPlainTextEdit *m_testo = nullptr;
    QLabel *m_procedura = nullptr; // Label2(7)
    QLabel *m_etichettaFile = nullptr;      // Label2(8)
    QLabel *m_versione = nullptr;  // Label2(9)
    QLabel *m_etichettaData = nullptr;      // Label2(10)
};
