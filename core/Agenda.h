#pragma once
// The operators' agenda: appointments, goals, tasks and birthdays of table agenda. The lists show the
// entries that concern one operator (his own, those meant for him and those meant for "Todos") and,
// on every day, the birthdays whose day and month are today's, with the age reached in the column
// `anos`. The entry checks are returned in their order for the screen to show; saving and deleting
// are single statements with bound values.
//
//   DataSet d = agenda::listar(c, sessao.operador, relogio::hoje(), agenda::Condicao::Dia, dia);
//   for (const agenda::Verificacao& v : agenda::verificar(e, true, relogio::hoje())) ...

#include "platform/db/DataSet.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

class Connection;

namespace agenda {

enum class Condicao {
    Dia,          // the entries of one day
    NaoConcluidas // the open entries of every day up to today
};

// The list of one condition, sorted by date and hour; `hoje` is the workstation's date, which decides
// the birthdays and the ages.
DataSet listar(Connection& c, const QString& operador, const QDate& hoje, Condicao condicao, const QDate& dia = {});

// An entry as the entry window holds it; tipo and status in their stored form.
struct Compromisso {
    qint64 id = 0;
    QDate data;
    QString hora;
    QString resumo;
    QString texto;
    QString acao;
    QString tipo = QStringLiteral("COMPROMISSO");
    QString visibilidade;
    QString status = QStringLiteral("PENDENTE");
};

// The 48 half hours from "07:00" to "23:30" and "00:00" to "06:30", then five empty items.
QStringList horas();
// "Nenhuma ação", "Abrir inventario", "Abrir cadastro de clientes", "Abrir cadastro de produtos",
// "Executar backup".
QStringList acoes();
// The stored types in the order of the entry window's "Tipo" list, and their captions.
QStringList tipos();
QStringList legendasTipo();
// The stored status of a "Status" item ("Pendente" / "Concluído") and back.
QString statusDeLegenda(const QString& legenda);
QString legendaDeStatus(const QString& status);

// One check of the entry window, in its order: a message (kind 'I') that fails the save, a question
// (kind 'P') whose "no" fails it, or a silent failure (empty text). `campo` names the control that
// takes the focus after the message.
struct Verificacao {
    QString texto;
    QChar tipo;
    bool pergunta = false;
    QString campo;
};
std::vector<Verificacao> verificar(const Compromisso& e, bool inclusao, const QDate& hoje);

// Saves an entry: a new row of `usuario` (inclusion), or the row of e.id (change; no row changed is an
// error). Returns the entry's id.
qint64 gravar(Connection& c, const Compromisso& e, bool inclusao, const QString& usuario);
void excluir(Connection& c, qint64 id);

// "Visível para": "Todos", then the operators registered in the branch (only their names are read).
QStringList destinatarios(Connection& c, const QString& filial);

} // namespace agenda
