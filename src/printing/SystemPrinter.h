#pragma once

#include "PrintSystem.h"

#include <QPrinterInfo>

#include <memory>

class QPrinter;

// A printer installed on the machine, driven through QPrinter; its properties dialog is
// the platform's print dialog (printer, paper, orientation, copies, colour).
class SystemPrinter : public PrinterDevice
{
public:
    explicit SystemPrinter(const QPrinterInfo &info);
    ~SystemPrinter() override;

    QString name() const override;
    bool applySettings(ImpostazioniStampante &record) override;
    QSize sheetMillimetres() const override;
    bool showProperties(QWidget *owner, ImpostazioniStampante &record) override;
    std::unique_ptr<PrintJob> createJob(const ImpostazioniStampante &record) override;

private:
    QPrinterInfo m_info;
    std::unique_ptr<QPrinter> m_printer;
};
