#pragma once
// What the management assistant shows of one branch, one function per step of its load: the day's
// samples of v_assistentegerencial (receivables against receipts, average ticket, the day's sales),
// the latest sample's audit occurrences and time, today's birthdays, the products at or below their
// minimum stock in the branch's own product table, the payables due today and tomorrow, the month's
// closed sales and today's sales per seller. Each step throws DbError; the screen shows the step's own
// text (textoErroPasso) and goes on with the next one.

#include "platform/db/Currency.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <optional>
#include <vector>

class Connection;

namespace gerencial {

struct AmostraGerencial {
    QDate data;
    QTime hora;
    Currency totalreceber, totalrecebido, ticketmedio, vendadiaria;
    int auditoriacliente = 0, auditoriaprodutos = 0, auditoriavendas = 0, auditoriacontaspagar = 0,
        auditoriaestorno = 0;
    QString rotulo() const; // the point's label on the time charts: the sample's time
};

// The branch's samples of the day, in the view's order.
std::vector<AmostraGerencial> amostrasDoDia(Connection& c, const QString& filial);
// The latest sample (highest date, then time), if any.
std::optional<AmostraGerencial> ultimaAmostra(Connection& c, const QString& filial);
// "Informações atualizadas em " + date + " às " + time; both empty without samples.
QString linhaAtualizacao(const std::optional<AmostraGerencial>& a);

struct BarraAuditoria {
    QString area;
    int ocorrencias = 0;
};
// The audit chart's five bars of a sample, in the screen's order (none without a sample).
std::vector<BarraAuditoria> barrasAuditoria(const std::optional<AmostraGerencial>& a);

QString linhaAniversariantes(Connection& c, const QString& filial);
QString linhaEstoqueMinimo(Connection& c, const QString& filial);

struct ContasDoDia {
    QString linha;
    Currency valor;
};
// Open payables of the branch due on the server's today (amanha false) or tomorrow.
ContasDoDia contasAPagar(Connection& c, const QString& filial, bool amanha);

struct VendasDoMes {
    QString linha; // "Vendas do mês de Março .....:"
    Currency valor;
};
// The month of `dataTrabalho` names the line; the sums are of the server's month.
VendasDoMes vendasDoMes(Connection& c, const QString& filial, const QDate& dataTrabalho);

struct VendaVendedor {
    QString nome;
    Currency vendas, mediacupons;
    int cupons = 0;
};
std::vector<VendaVendedor> vendasPorVendedor(Connection& c, const QString& filial);

// The message that heads a failed step's error (steps 1 to 11), ending in " : \n\r".
QString textoErroPasso(int passo);

} // namespace gerencial
