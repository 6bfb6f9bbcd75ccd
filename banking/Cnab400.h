#pragma once
// The collection component of this system: CNAB 400 remittance and return files of banks 001, 104 and
// 004, and the boletos printed through the boleto engine. One layout, "CNAB400".
//
// The remittance holds a header (record 0), one detail per document (record 7 for bank 001, 1 for the
// others) and a trailer (9), 400 characters a line, Windows-1252 and CRLF, written into
// ArquivoRemessa.Diretorio as "REM" + bank + "_" + the remittance number in 6 digits + ".txt". Bank 004's
// remittance is the boleto batch's own (LoteBoletos::linhasRemessa). The nosso número is written as each
// bank asks: 001 the agreement and the sequence in 10 digits, 104 "14" and the sequence in 15 digits,
// 004 the sequence in 7 digits and its check digit. A return gives each detail as an occurrence whose
// NossoNumero is the sequence read back plus its check digit (modulo 11).

#include "banking/ComponenteCobranca.h"

namespace banking {

// Bank 104's assignor code of the remittance (up to 6 digits) from the account's "Cedente:". Typed in the
// slip's form, agency, operation and code ("1234.870.00001234-5"), it is the code the slip reads from it
// (the 8 digits after the operation); typed as the code alone ("654321"), the digits before the dash.
QString cedenteRemessa104(const QString& cedente);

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
