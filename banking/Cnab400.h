#pragma once
// The collection component of this system: CNAB 400 remittance and return files of banks 001, 104 and
// 004, and the boletos printed through the boleto engine. One layout, "CNAB400".
//
// The remittance holds a header (record 0), one detail per document (record 7 for bank 001, 1 for the
// others) and a trailer (9), 400 characters a line, Windows-1252 and CRLF, written into
// ArquivoRemessa.Diretorio as "REM" + bank + "_" + the remittance number in 6 digits + ".txt". Bank 004's
// remittance is the boleto batch's own (LoteBoletos::linhasRemessa). Every road carries one nosso número,
// the whole number the slip prints (banking/NossoNumero.h): 001 the agreement and the sequence in 10
// digits (64-80), with the wallet the slip prints (107-108) and its variation 019 (92-94); 104 the
// registered wallet "CR", "9" and the sequence in 9 digits and its check digit (63-73), the company by
// the 16 digits of its Cedente (agency, operation, code and digit); 004 the sequence in 7 digits and its
// check digit. A return gives each detail as an occurrence of the file's bank whose NossoNumero is that
// whole number read back plus its check character.

#include "banking/ComponenteCobranca.h"

namespace banking {

// Bank 104's company code of the remittance: the 16 digits of the account's "Cedente:" typed in the
// slip's form ("1234.870.00001234-5"); empty when it is not in that form.
QString codigoEmpresa104(const QString& cedente);
// Bank 001's wallet as the slip prints it ("18"), from the account's "Carteira/variação:" or the
// component's three-digit form of it ("018").
QString carteira001(const QString& carteira);

class CobrancaCnab400 : public ComponenteCobranca {
public:
    int MascaraNossoNumero() const override;
    void ImprimeBoletos() override;
    QString GravaArquivoRemessa() override;
    void CarregaArquivosRetorno() override;
    QStringList LayoutsArquivoRemessa() const override { return {QStringLiteral("CNAB400")}; }

    // The remittance lines of the documents dated `hoje` (tests and GravaArquivoRemessa).
    QStringList linhasRemessa(const QDate& hoje);
    // The occurrences of a return file's text.
    static QVector<OcorrenciaCobranca> lerRetorno(const QString& texto);
    // The file name of a remittance.
    static QString nomeRemessa(const QString& banco, int sequencia);
    // The batch of the documents, as the boleto engine and bank 004's remittance take it.
    LoteBoletos lote() const;
};

} // namespace banking
