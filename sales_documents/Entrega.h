#pragma once
// Items to deliver from the deposit (itensaentregar): a waiting row per marked sale line
// (quantidadeaentregar above 0 while pending) and a delivery row (negative quantidade) per delivery;
// and the product counters of the branch's table: marking a line puts its quantity back on the shelf
// count and adds it to qtdaentregar, each delivery lowers qtdaentregar. Every operation is one
// transaction; counters move by relative updates summed per product; a partial delivery is one
// conditional update, so two workstations never deliver more than is pending.
//
//   if (!documentos::entregarParcial(c, sessao, inc, q).feito) aviso("Quantidade não existe !");

#include "core/Sessao.h"
#include "platform/db/Connection.h"
#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"

#include <QDate>
#include <QString>

namespace documentos {

// The selection of the items-to-deliver window. Without document or customer it lists only pending
// rows (or, with jaEntregues, only fully delivered waiting rows).
struct FiltroEntrega {
    QDate inicio, fim;
    qint64 documento = 0;
    QString cliente;
    QString filial; // "" for every branch
    bool jaEntregues = false;
};
DataSet itensAEntregar(Connection& c, const FiltroEntrega& f);
// Whether a document has a row still pending.
bool temPendente(Connection& c, qint64 documento);

// A sale line (or every line of the document) marked for or taken off deposit delivery.
struct LinhaEntrega {
    qint64 documento = 0;
    QString filialDocumento;
    QString cliente;
    qint64 codigoCliente = 0;
    QString enderecoEntrega;
    // The selected line: ignored when todos.
    QString codigo;
    int nrcontrole = 0;
    Currency quantidade;
    bool todos = false;
};
enum class ResultadoEntrega { Feito, JaSelecionados, NadaFeito };
// The mark: for one line a waiting row (or the product's waiting row of the document grows); for all
// lines one waiting row per line, refused with JaSelecionados when the document has rows already.
ResultadoEntrega marcarEntrega(Connection& c, const Sessao& s, const LinhaEntrega& l);
// The undo of one line's mark: only while its waiting row still waits for the whole line (NadaFeito
// otherwise); deletes that row and gives the counters back.
ResultadoEntrega desfazerEntrega(Connection& c, const Sessao& s, const LinhaEntrega& l);

// A partial delivery of a waiting row; feito false when the quantity is not pending (or not above 0).
// concluido when the document has nothing pending after it (its delivery is then marked concluded).
struct ResultadoParcial {
    bool feito = false;
    bool concluido = false;
};
ResultadoParcial entregarParcial(Connection& c, const Sessao& s, qint64 inc, Currency quantidade);
// Every pending row of the document delivered and the document marked concluded.
void entregarTodos(Connection& c, const Sessao& s, qint64 documento);
// contdocs: entregaconcluida 'S', the day and the operator.
void marcarConclusaoEntrega(Connection& c, const Sessao& s, qint64 documento);

// The rows of the delivery receipt: today's deliveries of the document at the branch, or only the
// delivery row inc when inc > 0.
DataSet linhasReciboEntrega(Connection& c, qint64 documento, const QString& filial, qint64 inc);

// The delivery data of a document (T_frmEntrega). hora empty or not "hh:mm" is stored as no time.
struct DadosEntrega {
    QString recebedor, observacao, endereco, numero, cidade, cep, bairro, hora;
    QDate data;
};
void gravarDadosEntrega(Connection& c, qint64 documento, const DadosEntrega& d);

} // namespace documentos
