#pragma once
// Reads the XML of an authorised NF-e (the nfeProc document the supplier sends) into flat records whose
// field names the purchase import uses: the issuer, the identification, the totals, the transport, the
// authorisation protocol, the recipient and one record per item. Elements are matched by local name, so
// any namespace prefix is accepted. A field absent from the XML is an empty text.
//
// The file is untrusted: it is read whole up to a cap and refused above it, a document carrying a
// DOCTYPE is refused (no DTD, no entity expansion, nothing fetched), and malformed XML is a message.

#include <QHash>
#include <QList>
#include <QString>
#include <stdexcept>

namespace nfexml {

using Registro = QHash<QString, QString>;

struct NotaLida {
    Registro emitente;     // CNPJ, xNome, xFant, IE, xLgr, nro, CEP, xbairro, xMun, UF, Fone
    Registro ide;          // nNF, serie, dEmi (yyyy-mm-dd)
    Registro total;        // vBC, vICMS, vBCST, vST, vIPI, vFrete, vOutro, vProd, vNF, vDesc, vSeg
    Registro transporte;   // modFrete
    Registro protocolo;    // chNFE
    Registro destinatario; // CNPJ
    QList<Registro> itens; // cProd, xProd, qCom, vUnCom, ..., and ICMS<G>_<campo> of every ICMS group
};

// A file that cannot be taken: the text is the operator's message.
class ErroLeitura : public std::runtime_error {
public:
    explicit ErroLeitura(const QString& mensagem) : std::runtime_error(mensagem.toStdString()), mensagem_(mensagem) {}
    const QString& mensagem() const { return mensagem_; }

private:
    QString mensagem_;
};

inline constexpr qint64 TamanhoMaximo = 5 * 1024 * 1024;

NotaLida ler(const QByteArray& xml);
NotaLida lerArquivo(const QString& caminho);

// The codes of the ICMS groups an item record carries fields for, in the order the import tests them.
const QStringList& gruposIcms();

// The ICMS values of one item: the situation and the eight amounts as the XML writes them.
struct Icms {
    QString cst, pRedBC, vBC, pICMS, vICMS, vBCST, pICMSST, vICMSST, vOutro;
};
// Finds the item's filled group (each group tested in order; a later match wins) and always ends with
// the defaults: no situation gives "00", an empty amount "0.00".
Icms lerGrupoIcms(const Registro& item);

// An NF-e access key: 44 digits whose last is the mod-11 check digit of the first 43 (weights 2 to 9 from
// the right; remainders 0 and 1 give 0).
bool chaveValida(const QString& chave);

} // namespace nfexml
