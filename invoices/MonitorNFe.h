#pragma once
// The NF-e queue as the operator watches it: the control rows of nfe012 joined with their headers in
// cbd001, the searches over them (emission or processing period, recipient, number or series, access
// key), the state icons of a row, the marks shared by every workstation, the hand-back of a row to the
// outside emitter and the start of the emitter's DANFE and preview programs. Values are bound; a typed
// text searched with LIKE has its '%' and '_' taken literally.

#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace notas {

// The LIKE pattern that finds a typed text anywhere: its own '%', '_' and '\' taken literally.
QString padraoContendo(const QString& texto);

// The head every search of the monitor starts with (ending with a blank).
extern const QString sqlBaseMonitorNFe;

// A statement and its bound values.
struct ConsultaMonitor {
    QString sql;
    Params params;
};

// The branch condition of a search: the combo's text ("Todas", or a branch code and its name), and
// the branch the operator may see ("Todas", or one code). An operator held to one branch always gets
// that branch, whatever the combo says.
struct FiltroFilial {
    QString textoCombo = QStringLiteral("Todas");
    QString filialAcesso = QStringLiteral("Todas");
    QString filialLogada;
    // The branch code the search is held to, or empty for every branch.
    QString codigo() const;
};

// The list at opening: the NF-e emitted on the day, of every branch the operator may see.
ConsultaMonitor consultaAbertura(const QDate& dia, const FiltroFilial& filial);
// The period search ("Data de Emissão" when processamento is false, else "Data Processamento").
// Without grouping (the choice of the kind reloads at once), or with the branch condition and the
// grouping of the "Mostrar" button.
ConsultaMonitor consultaPeriodo(bool processamento, const QDate& inicio, const QDate& fim,
                                const FiltroFilial& filial, bool mostrar);
ConsultaMonitor consultaDestinatario(const QString& nome, const FiltroFilial& filial);
// Empty when both texts are empty (the window says "Informe o número da nota fiscal ou a série!").
std::optional<ConsultaMonitor> consultaNumeroSerie(const QString& numero, const QString& serie,
                                                   const FiltroFilial& filial);
// Empty when the key is empty ("Informe a chave de aceeso a pesquisar!").
std::optional<ConsultaMonitor> consultaChave(const QString& chave, const FiltroFilial& filial);

DataSet listarMonitor(Connection& c, const ConsultaMonitor& q);

// The icon of the "Status" column by the tax authority's return code.
enum class IconeStatus { Nenhum, Aguardando, Autorizada, Rejeitada, Cancelada };
IconeStatus iconeStatus(qint64 codigo);
QString legendaStatus(IconeStatus i);
// The icon of the "Sts.Envio" column: "N" queued, "V" queued for preview, "X" answered.
enum class IconeEnvio { Nenhum, Fila, Previsualizacao, Processada };
IconeEnvio iconeEnvio(const QString& procStatus);

// Toggles the mark of a number and series (every branch's row of it): "S" becomes "N", anything
// else "S". Gives the new mark.
QString alternarMarca(Connection& c, qint64 numero, const QString& serie, const QString& marcaAtual);
// Clears the marks of the rows listed (number, series and branch of each row of the list).
void desmarcarListadas(Connection& c, const DataSet& lista);

// Hands a row of the logged-in branch back to the emitter (status 0, action "E", sending state "N"),
// unless the tax authority authorised it meanwhile. Another branch's row is not changed; a row gone
// from the queue gives NaoEncontrada.
enum class ResultadoReenvio { Reenviada, JaAutorizada, OutraFilial, NaoEncontrada };
ResultadoReenvio reenviarNFe(Connection& c, qint64 numero, const QString& serie, const QString& filialDaLinha,
                             const QString& filialLogada);

// The emitter's programs, started with number, series and branch as three arguments; the monitor
// does not wait for them. The paths come from the program's settings (section "NFe" of tolv.ini:
// "ProgramaDANFE" and "ProgramaPrevisualizacao").
QString programaDANFE();
QString programaPrevisualizacao();
QStringList argumentosProgramaNFe(qint64 numero, const QString& serie, const QString& filial);
// Starts a program detached; tests put a recorder in its place.
using IniciadorNFe = std::function<bool(const QString& programa, const QStringList& argumentos)>;
IniciadorNFe& iniciadorProgramasNFe();

} // namespace notas
