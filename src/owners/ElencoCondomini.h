#pragma once

#include <QDialog>

#include <memory>

class QAction;
class QLabel;
class QMenuBar;
class QModelIndex;
class QTableView;
class Recordset;
class RecordsetModel;

// The list of the units of one condominium (VariabiliComuni::IdCondominioCorrente) with their
// owners and contacts; a double click on a row switches whether its owner receives the
// convocation by e-mail.
class ElencoCondomini : public QDialog
{
    Q_OBJECT

public:
    explicit ElencoCondomini(QWidget *parent = nullptr);
    ~ElencoCondomini() override;

    // Opens the list modally on VariabiliComuni::IdCondominioCorrente, its caption followed by
    // " * Condominio " and the condominium's name.
    static void apri(QWidget *parent, const QString &nomeCondominio);

    // Reads the list again from the database (the first row current).
    void carica();

    // The e-mail switch of a row (the grid's double click): False becomes True, True
    // becomes False, and the row is saved at once. False when it could not be saved
    // (the user has been told).
    bool cambiaConvocazione(int riga);

    // "Anagrafica Proprietari": the owners window on the current row's condominium, then
    // the list again.
    void mnuAnagrafica_Click();

    QTableView *MyGriglia() const { return m_griglia; }
    QLabel *didascaliaGriglia() const { return m_didascalia; }
    // Where the grid stands in the window: its caption and its rows together.
    QRect rettangoloGriglia() const;
    Recordset *recordset() const { return m_rs.get(); }

    void done(int risultato) override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    // The owners window, modally.
    virtual void apriAnagrafica();

private:
    void disponi();
    void allargaPerLeColonne();

    QMenuBar *m_barraMenu = nullptr;
    QAction *m_mnuAnagrafica = nullptr;
    QLabel *m_didascalia = nullptr;
    QTableView *m_griglia = nullptr;
    std::unique_ptr<RecordsetModel> m_modello;
    std::unique_ptr<Recordset> m_rs;
};
