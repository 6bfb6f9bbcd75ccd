#pragma once
// The boleto engine: a batch of boletos (banking/LoteBoleto.h) that prints itself on the laser
// printer and, for bank 004 when the account asks for it, writes the remittance file. Never shown: a
// caller creates it, fills the header (preencherDaConta) and the records, and calls ImprimirBoletos.
// The three slip layouts (LayOutBoleto 0, 1, 2: the bank's "TopCustom", "Top" and "Left" projects)
// are drawn from the 25 columns of each boleto, the barcode as Interleaved 2 of 5.
//
//   T_frmBoletoRave b(this);
//   b.preencherDaConta(conta, filial.descricao, local, instrucoes);
//   b.Registros.push_back(m);          // m.NossoNumero = b.CalculaNossoNumero(numero)
//   b.ImprimirBoletos();

#include "banking/LoteBoleto.h"
#include "platform/report/Document.h"

#include <QStringList>

class QWidget;

class T_frmBoletoRave : public banking::LoteBoletos {
public:
    explicit T_frmBoletoRave(QWidget* dono = nullptr) : dono_(dono) {}

    // Completes the batch; a refusal is shown and nothing is printed (false). Otherwise the slips go to
    // the preview (print, PDF) and, where due, the remittance file is asked for and written.
    bool ImprimirBoletos();
    // Writes the remittance of the batch under that name (replacing a file there). Throws
    // std::invalid_argument for a field that cannot be written and std::runtime_error for a file that
    // cannot be: no file is left then.
    void GerarRemessa(const QString& nomearquivo);

    // The slips of the completed batch in the layout of LayOutBoleto.
    report::Document desenhar() const;

    QString ProjetoExecutado; // the layout project of the last print ("004Top")
    QStringList mRemessa;     // the lines of the last remittance written

private:
    QWidget* dono_;
};
