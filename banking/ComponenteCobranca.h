#pragma once
// The collection component: what prints the boletos of titles sent to collection, writes their CNAB 400
// remittance file and reads the bank's CNAB 400 return. The collection screen (T_frmZKCobranca) and the
// domain of banking/Cobranca.h speak only to this interface; banking/Cnab400.h is the real one, tests
// use a fake that records every property and call and serves scripted occurrences and failures.
//
// Properties are set by name, in the order the caller decides (the account's: CodigoAgencia,
// NumeroContaCorrente, CodigoCedente, InicioNossoNumero, FimNossoNumero, ProximoNossoNumero,
// OutroDadoConfiguracao1, CaminhoImagensCodigoBarras, ArquivoRemessa.Sequencia, ArquivoRemessa.Diretorio,
// ArquivoRemessa.Layout, LayoutBoleto, then CodigoBanco and Convenio; a return's ArquivoRetorno.Diretorio,
// ArquivoRetorno.Arquivo, ArquivoRetorno.Layout). Operations throw ErroCobranca with the operator's text.
//
//   auto comp = banking::novoComponenteCobranca();
//   comp->definir("CodigoAgencia", "0123"); ...
//   comp->DocumentosCobranca().push_back(doc);
//   comp->GravaArquivoRemessa();   // the file's path

#include "platform/db/Currency.h"

#include <QDate>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <memory>
#include <stdexcept>

namespace banking {

class LoteBoletos;

class ErroCobranca : public std::runtime_error {
public:
    explicit ErroCobranca(const QString& m) : std::runtime_error(m.toStdString()), mensagem(m) {}
    QString mensagem;
};

// One title handed to the component.
struct DocumentoCobranca {
    QString NumeroDocumento;
    QString NomeSacado;
    QString CPFSacado;
    QString CNPJSacado;
    QString EnderecoSacado, BairroSacado, CidadeSacado, EstadoSacado, CepSacado;
    QDate DataVencimento, DataProcessamento, DataDocumento;
    int DiasProtesto = 0; // 0: not given
    Currency PercentualMultaAtraso;
    int Demonstrativo = 0;
    QString InstrucoesCaixa;
    Currency ValorDocumento, ValorJurosDiaAtraso, ValorMultaAtraso, ValorOutrosAcrescimos;
    QString TipoDocumentoCobranca = QStringLiteral("DM");
    QString AcaoCobrancaRemessa = QStringLiteral("01");
    int Imprime = 0, EnviaEmail = 0, GravaRemessa = 0;
    QString NossoNumero; // the sequence, decimal text, without check digit (the account makes the whole number)
    bool CalculaDacNossoNumero = false;
};

// One occurrence of a return file.
struct OcorrenciaCobranca {
    bool Pagamento = false; // a payment of more than 0.00 (banking/MovimentosRetorno.h)
    QString Banco;       // the bank of the file ("001", "104", "004"); empty: the account's
    QString NossoNumero; // the title's whole nosso número, as its slip prints it, plus one check character
    QString CodigoOcorrencia;
    QString DescricaoOcorrencia; // the bank's name of the occurrence; empty when not known
    QDate DataOcorrencia, DataCredito;
    // Empty: DataOcorrencia is the occurrence's own. Else the date that stood in for a missing one, as
    // told to the operator ("do crédito", "do arquivo").
    QString DataTomada;
    Currency ValorJurosPago, ValorDesconto, ValorPago, ValorTaxaCobranca;
};

class ComponenteCobranca {
public:
    virtual ~ComponenteCobranca() = default;

    virtual void definir(const QString& propriedade, const QString& valor) { propriedades_[propriedade] = valor; }
    QString propriedade(const QString& nome) const { return propriedades_.value(nome); }

    QVector<DocumentoCobranca>& DocumentosCobranca() { return documentos_; }
    QVector<OcorrenciaCobranca>& OcorrenciasCobranca() { return ocorrencias_; }

    // The nosso número's width in digits, without its check digit.
    virtual int MascaraNossoNumero() const = 0;
    // The documents' boletos, one each, handed to the printing road.
    virtual void ImprimeBoletos() = 0;
    // The remittance of the documents into ArquivoRemessa.Diretorio; returns the file's path. Writes the
    // file aside and renames it, so a failure leaves no file.
    virtual QString GravaArquivoRemessa() = 0;
    // Fills OcorrenciasCobranca from ArquivoRetorno.Diretorio + ArquivoRetorno.Arquivo, and sets
    // ArquivoRetorno.Resumo to the digest of the file's bytes (what makes the file the same file).
    virtual void CarregaArquivosRetorno() = 0;
    // The remittance and return layouts offered.
    virtual QStringList LayoutsArquivoRemessa() const = 0;

protected:
    QMap<QString, QString> propriedades_;
    QVector<DocumentoCobranca> documentos_;
    QVector<OcorrenciaCobranca> ocorrencias_;
};

// The component in use; a test or app/ may replace the maker.
std::unique_ptr<ComponenteCobranca> novoComponenteCobranca();
void definirFabricaCobranca(std::function<std::unique_ptr<ComponenteCobranca>()> fabrica);

// What ImprimeBoletos hands its batch to (the screens' boleto engine, installed by the screens library);
// without it printing is refused with ErroCobranca.
void definirImpressaoBoletos(std::function<void(LoteBoletos&)> imprimir);
const std::function<void(LoteBoletos&)>& impressaoBoletos();

} // namespace banking
