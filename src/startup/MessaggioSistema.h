#pragma once

#include <QMessageBox>
#include <QString>

#include <functional>

class QWidget;

// The system message box (QMessageBox) as the windows use it: an icon, a title, a text
// whose lines may be separated by CR LF or a CR alone, standard buttons and the default
// one. Tests install a responder in place of the modal box.
namespace MessaggioSistema {

struct Richiesta
{
    QMessageBox::Icon icon = QMessageBox::Information;
    QString title;
    QString text; // lines separated by '\n'
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

// Shows the box modally and returns the button pressed (the Escape button, or NoButton,
// when the box is closed otherwise).
QMessageBox::StandardButton show(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text,
                                 QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                 QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

// Tests: the responder answers in place of the user; an empty one restores the box.
using Responder = std::function<QMessageBox::StandardButton(const Richiesta &)>;
void impostaRisponditore(Responder responder);

} // namespace MessaggioSistema
