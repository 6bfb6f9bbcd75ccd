#pragma once
// Customer-service calls (contactos): registering a call, the lists the screens show, answering,
// forwarding and rescheduling. An answer, a forward and a reschedule change a call only while it is
// open (concluido "N"): a call concluded meanwhile by another workstation gives false, and the caller
// says "Tarefa já foi concluída !". Answers of the service screen are appended by the server
// (resposta = CONCAT(...)), so two answers written at once both stay.
//
//   const qint64 id = clientes::sac::registrar(c, chamado);
//   if (!clientes::sac::responder(c, id, resposta)) { /* concluded meanwhile */ }

#include "platform/db/DataSet.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>

class Connection;

namespace clientes::sac {

struct Chamado {
    QDate dataAgenda;         // target date; invalid: the server's date
    QString operadorAgendado; // operator responsible
    QTime hora;               // workstation time of the registration
    QString operador;         // operator who registers it
    qint64 codigoCliente = 0; // 0: a name that is not a registered customer
    QString cliente;
    QString dialogo;
    QString servico;
    QString filial;
    QString solicitante;
    QString vendedor;
    QString email;
};

// Inserts the call (data = the server's date, concluido "N"); returns its id.
qint64 registrar(Connection& c, const Chamado& chamado);

// The customer's 15 newest calls (only the open ones when soAbertos), newest first.
DataSet doCliente(Connection& c, qint64 codigo, bool soAbertos);
// Every open call, oldest first; of one responsible operator when operador is not empty.
DataSet abertos(Connection& c, const QString& operador = QString());
// Open and concluded calls of the customers whose name begins with the text, at most 100, oldest first.
DataSet porNome(Connection& c, const QString& inicio);
// The customer's calls nobody has answered yet, oldest first.
DataSet semResposta(Connection& c, qint64 codigo);

// The operators of a branch, for the attending and responsible operator lists.
QStringList operadores(Connection& c, const QString& filial);

// The service types (servicos), by description.
QStringList servicos(Connection& c);
// The customer whose name is exactly the text: code, e-mail and seller; codigo 0 when none is.
struct ClienteDoChamado {
    qint64 codigo = 0;
    QString email, vendedor;
};
ClienteDoChamado clientePorNome(Connection& c, const QString& nome);

// The company name of a branch (filiais.empresa), for the subject of an answer by e-mail.
QString empresaDaFilial(Connection& c, const QString& filial);

// One entry of the answer history.
QString entradaResposta(const QString& operador, QDate data, const QString& texto);

// The service screen's answer: appends the entry, stamps hora, concluidopor and operadoragendado, and
// concludes the call ("S", dataresolucao today) or leaves it open. False when the call was not open.
struct Resposta {
    bool concluir = false;
    QString operador;         // who answers (concluidopor)
    QString operadorAgendado; // who is responsible from now on
    QString entrada;          // the entry appended (entradaResposta)
};
bool responder(Connection& c, qint64 id, const Resposta& r);

// The customer record's answer: the answer box replaces the answer; dataresolucao and hora are stamped
// whatever the choice; concluding also names the attending operator. False when the call was not open.
bool responderNaFicha(Connection& c, qint64 id, bool concluir, const QString& atendente, const QString& resposta);

// Hands the open call to another operator; false when it was not open.
bool encaminhar(Connection& c, qint64 id, const QString& operador);
// Moves the open call's target date; false when it was not open.
bool remarcar(Connection& c, qint64 id, QDate data);

} // namespace clientes::sac
