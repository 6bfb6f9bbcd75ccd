// "&Fechar caixa" of the cash report: the checks, the operator's password, the closing of the register
// (cash::fecharCaixa, one transaction) and what follows on the workstation the register belongs to:
// the Z reduction on its fiscal printer, the till shown closed, the end of a point-of-sale terminal.
// A supervisor closing another workstation's register (open registers) writes the same rows but
// leaves this workstation's printer and till alone.

#include "cash/AberturaCaixa.h"
#include "cash/FechamentoCaixa.h"
#include "cash/screens/T_FrmRelCaixa.h"
#include "cash/screens/GlobaisCaixa.h"
#include "core/Parametros.h"
#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "core/access/Access.h"
#include "fiscal/DiaFiscal.h"
#include "fiscal/Servicos.h"
#include "core/Parametros.h"
#include "platform/db/DbError.h"
#include "platform/ui/T_frmMensagens.h"
#include "platform/db/TextoDoErro.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTime>

namespace encerramento_caixa {

cash::OpcoesFechamentoCaixa opcoes(const QString& ocorrencia)
{
    cash::OpcoesFechamentoCaixa o;
    o.operador = glb_operador;
    o.filial = glb_filial;
    o.ip = glb_ip;
    o.grupo = glb_grupo;
    o.ocorrencia = ocorrencia;
    o.filtroDepartamento = cash::glb_filtroDepartamento.isEmpty() ? QStringLiteral("%") : cash::glb_filtroDepartamento;
    return o;
}

QChar tipoDaRecusa(cash::RecusaFechamento r)
{
    return r == cash::RecusaFechamento::OutroTerminal ? QLatin1Char('I') : QLatin1Char('E');
}

void erroBanco(const DbError& erro)
{
    T_frmMensagens::Mensagem(QStringLiteral("Informe o erro abaixo ao suporte : \r\r") + db::textoAoOperador(erro),
                             QLatin1Char('E'), {mbOk});
}

// The Z reduction of the workstation's printer and the capture of its type-60 data. A printer that
// made today's reduction already is not asked for another (the operator is told); a reduction the
// printer did not make is told with what to do, and nothing is said done or captured. A capture that
// cannot read the printer's files is shown and the closing goes on.
void reducaoZ(QLabel* aguarde)
{
    const fiscal::Impressora imp = fiscal::servicos().impressora();
    if (const std::optional<QDateTime> feita = fiscal::ReducaoZDeHoje(imp)) {
        T_frmMensagens::Mensagem(fiscal::textoReducaoZDeHoje(*feita), QLatin1Char('I'), {mbOk});
        return;
    }
    if (!T_frmMensagens::Mensagem(
            QStringLiteral("A Redução Z impossibilitará novas impressões\rde Cupons Fiscais!\r\rContinua ?"),
            QLatin1Char('Q'), {mbSim, mbNao}))
        return;
    const fiscal::Retorno z = ReducaoZECF(
        imp, {glb_filial, parametrosAtuais().cf.texto(QStringLiteral("bdorigemprevenda")).trimmed(), glb_data});
    fiscal::servicos().mostrarRetorno(z);
    if (!z.ok)
        return;
    relogio::esperar(500);
    // A printer whose reduction is not captured: nothing to save, the day's map is to be typed.
    const QString digitar = fiscal::avisoMapaResumoADigitar(imp.modelo);
    if (!digitar.isEmpty()) {
        T_frmMensagens::Mensagem(digitar, QLatin1Char('I'), {mbOk});
        return;
    }
    if (!T_frmMensagens::Mensagem(
            QStringLiteral("Redução Z concluída. \r\n Salvar Mapa Resumo ECF ? [ENTER] confirma [ESC] Cancela"),
            QLatin1Char('Q'), {mbSim, mbNao}))
        return;
    const QChar modelo = cash::modeloEcfCaixa(parametrosAtuais().ecf);
    QString pasta;
    if (modelo == QLatin1Char('1'))
        pasta = fiscal::pastaRelatoriosBematech();
    else if (modelo == QLatin1Char('3'))
        pasta = QStringLiteral("C:\\");
    else
        return;
    aguarde->setText(QStringLiteral("Aguarde..."));
    aguarde->show();
    try {
        ImportarTipo60Mestre(imp, pasta);
        relogio::esperar(1000);
        ImportarTipo60Analitico(imp, pasta);
    } catch (const std::exception& e) {
        T_frmMensagens::Mensagem(QString::fromStdString(e.what()), QLatin1Char('E'), {mbOk});
    }
    aguarde->hide();
}

} // namespace encerramento_caixa

void T_FrmRelCaixa::btSairClick()
{
    reject();
}

void T_FrmRelCaixa::BitEncerrarClick()
{
    using namespace encerramento_caixa;
    Connection& c = _dm3().ConnecDm3;

    // Steps that refuse without writing anything (apart from stale receipt markers).
    cash::ResultadoFechamentoCaixa v;
    try {
        v = cash::verificarFechamento(c, opcoes(Memo1->toPlainText()));
    } catch (const DbError& erro) {
        erroBanco(erro);
        return;
    }
    if (v.recusa != cash::RecusaFechamento::Nenhuma) {
        mensagem = v.mensagem;
        T_frmMensagens::Mensagem(mensagem, tipoDaRecusa(v.recusa), {mbOk});
        // These checks come after the summary is computed again, which asks for the password anew.
        if (v.recusa == cash::RecusaFechamento::ProcessoPendente || v.recusa == cash::RecusaFechamento::SemAbertura)
            confirmar = true;
        if (v.recusa == cash::RecusaFechamento::DocumentosNaoConcluidos && listaDocumentos)
            listaDocumentos(this, true, true);
        if (v.recusa == cash::RecusaFechamento::OutroTerminal) {
            if (v.estacaoDoCaixa)
                glb_caixaAberto = 0;
            reject();
        }
        return;
    }

    // The register's own operator confirms with his password, unless a supervisor opened the window
    // from the open registers.
    if (confirmar) {
        // The box says what the password releases: the closing of this operator's till.
        if (!acesso::pedirLiberacao(QStringLiteral("rotcaixa"),
                                    QStringLiteral("Fechamento do caixa de ") + glb_operador))
            return;
        if (glb_operadorLiberacao.compare(glb_operador, Qt::CaseInsensitive) != 0) {
            mensagem = QStringLiteral("Senha não corresponde ao caixa !");
            T_frmMensagens::Mensagem(mensagem, QLatin1Char('C'), {mbOk});
            return;
        }
    }
    FormCreate();
    if (erroNaSoma)
        return;
    if (!T_frmMensagens::Mensagem(
            QStringLiteral("Após o encerramento não será possível alterar valores no caixa.\rDeseja "
                           "realmente fechar ") +
                glb_operador + QStringLiteral("?"),
            QLatin1Char('Q'), {mbSim, mbNao}))
        return;

    bitencerrar->setEnabled(false);
    fechamento = relogio::agora().time().toString(QStringLiteral("hh:mm:ss"));
    pnlAguarde->setText(QStringLiteral("Aguarde fechando..."));
    pnlAguarde->show();
    auto reabilitar = [this] {
        pnlAguarde->hide();
        setEnabled(true);
    };
    setEnabled(false);

    cash::ResultadoFechamentoCaixa r;
    try {
        r = cash::fecharCaixa(c, opcoes(Memo1->toPlainText()));
    } catch (const DbError& erro) {
        // Nothing of the closing was kept; the operator may try again.
        reabilitar();
        bitencerrar->setEnabled(true);
        erroBanco(erro);
        return;
    }
    reabilitar();
    if (r.recusa != cash::RecusaFechamento::Nenhuma) {
        mensagem = r.mensagem;
        T_frmMensagens::Mensagem(mensagem, tipoDaRecusa(r.recusa), {mbOk});
        if (r.recusa == cash::RecusaFechamento::OutroTerminal || r.recusa == cash::RecusaFechamento::ResumoJaGravado) {
            if (r.recusa == cash::RecusaFechamento::OutroTerminal && r.estacaoDoCaixa)
                glb_caixaAberto = 0;
            reject();
        } else {
            bitencerrar->setEnabled(true);
        }
        return;
    }

    // The values the closing wrote are the ones the detailed printout shows.
    r_ = r.resumo;
    data = r_.data;
    abertura = r_.abertura;
    caixaEncerrado = true;
    const bool temEcf = cash::temImpressoraFiscal(parametrosAtuais().ecf);
    if (r.estacaoDoCaixa) {
        glb_caixaAberto = 0;
        if (temEcf)
            reducaoZ(pnlAguarde);
    }
    mensagem = QStringLiteral("Caixa encerrado com sucesso !");
    T_frmMensagens::Mensagem(mensagem, QLatin1Char('I'), {mbOk});
    if (r.estacaoDoCaixa && aoFecharCaixaDaEstacao)
        aoFecharCaixaDaEstacao();
    if (!temEcf)
        ImprimirDetalhe();
    accept();
    if (r.estacaoDoCaixa && parametrosAtuais().ecf.texto(QStringLiteral("pdv")) == QLatin1String("S") &&
        encerrarPrograma)
        encerrarPrograma();
}
