#pragma once

#include <QMessageBox>
#include <QString>

#include <functional>

class QWidget;

// The system message box (QMessageBox) as the windows use it: an icon, a title, a text
// whose lines may be separated by CR LF or a CR alone, standard buttons and the default
// one. Tests install a risponditore in place of the modal box.
namespace MessaggioSistema {

struct Richiesta
{
    QMessageBox::Icon icona = QMessageBox::Information;
    QString titolo;
    QString testo; // lines separated by '\n'
    QMessageBox::StandardButtons pulsanti = QMessageBox::Ok;
    QMessageBox::StandardButton pulsantePredefinito = QMessageBox::NoButton;
};

// Shows the box modally and returns the button pressed (the Escape button, or NoButton,
// when the box is closed otherwise).
QMessageBox::StandardButton mostra(QWidget *parent, QMessageBox::Icon icona, const QString &titolo, const QString &testo,
                                   QMessageBox::StandardButtons pulsanti = QMessageBox::Ok,
                                   QMessageBox::StandardButton pulsantePredefinito = QMessageBox::NoButton);

// Tests: the risponditore answers in place of the user; an empty one restores the box.
using Risponditore = std::function<QMessageBox::StandardButton(const Richiesta &)>;
void impostaRisponditore(Risponditore risponditore);

} // namespace MessaggioSistema
