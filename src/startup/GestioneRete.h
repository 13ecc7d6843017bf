#pragma once

#include "SceltaArchivio.h"

#include <QDialog>

#include <functional>
#include <optional>

class QComboBox;
class QFileSystemModel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTreeView;

// The database-location window "Collegamento al database di sistema": a drive list
// (the mounted volumes), a folder tree and the list of the folder's *.db files. "Conferma"
// records the chosen file in INI/GestioneRete.INI, reads the location again and moves
// the one shared connection to it; a file that is not a database of this program is
// refused and the connection in use stays open. SceltaAnnullata stays yes unless a
// confirmation completes.
class GestioneRete : public QDialog
{
    Q_OBJECT

public:
    static constexpr int ArgomentoHelp = 1360;

    explicit GestioneRete(QWidget *parent = nullptr);
    ~GestioneRete() override;

    // Shows the window modally. A preset folder moves the drive list to its volume and the
    // folder tree to it. Returns false only when the window cannot be shown at all
    // (the caller reads SceltaAnnullata for the user's choice).
    static bool mostraModale(const QString &presetFolder = QString(), QWidget *parent = nullptr);

    // Drive2: the volume holding the path (its root path).
    void impostaDisco(const QString &path);
    QString disco() const;
    // Dir2: the folder shown; File2 follows it.
    void impostaCartella(const QString &folder);
    QString cartella() const;
    // File2
    QStringList elencoFile() const;
    bool selezionaFile(const QString &name); // exact comparison, letter case included
    QString fileSelezionato() const;

    const SceltaArchivio::Percorsi &percorsi() const { return m_percorsi; }

    // The instructions of Text1, as one text.
    static QString istruzioni();

public slots:
    void Command1_Click(); // "Esci"
    void Command2_Click(); // "Conferma"

public:
    // The masked password prompt used when the chosen file refuses the password setting;
    // nullopt when cancelled. Tests replace it.
    using RichiestaPassword = std::function<std::optional<QString>()>;
    static void impostaRichiestaPassword(RichiestaPassword prompt);
    // What "Annulla" at the connection question runs; ProgramExit::endNow() by default.
    static void impostaFineProgramma(std::function<void()> end);

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void done(int result) override;

private:
    void riempiDischi();
    void aggiornaFile();
    void apriHelp();

    SceltaArchivio::Percorsi m_percorsi;
    QString m_cartella;
    bool m_seguendoAlbero = false;
    QComboBox *m_dischi = nullptr;
    QTreeView *m_albero = nullptr;
    QFileSystemModel *m_modelloAlbero = nullptr;
    QListWidget *m_elencoFile = nullptr;
    QPlainTextEdit *m_testo = nullptr;
    QPushButton *m_esci = nullptr;
    QPushButton *m_conferma = nullptr;
};
