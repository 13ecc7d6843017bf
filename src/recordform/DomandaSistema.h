#pragma once

#include <QMessageBox>
#include <QString>

#include <functional>

// The system message box as the record windows use it, behind one function so that tests
// can answer it without a user. Returns the standard button pressed.
namespace DomandaSistema {

QMessageBox::StandardButton chiedi(QWidget *parent, QMessageBox::Icon icona, const QString &titolo,
                                   const QString &testo, QMessageBox::StandardButtons pulsanti,
                                   QMessageBox::StandardButton predefinito = QMessageBox::NoButton);

// What a test answers instead of the user: it sees title and text and returns the button.
// An empty function restores the modal box.
using Risponditore = std::function<QMessageBox::StandardButton(const QString &titolo, const QString &testo)>;
void impostaRisponditore(Risponditore risponditore);

} // namespace DomandaSistema
