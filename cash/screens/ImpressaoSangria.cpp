/*
 * Prints the slip of a cash withdrawal on the device the workstation is set up for, and reprints a
 * stored one. imprimirSangria sends the withdrawal to the fiscal printer first, then picks the
 * route by the modelo and impressora letters: management report, thermal printer, or a text report
 * with preview. Its return value tells the caller which outcome was reached. reimprimirSangria
 * repeats the paper alone and knows just the thermal and text routes. The branch and operator come
 * from the session globals, so both must be set before anything here is called.
 */
#include "cash/screens/ImpressaoSangria.h"

#include "core/screens/ValorPorExtensoAviso.h"

#include "cash/AberturaCaixa.h"
#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "core/ValorPorExtenso.h"
#include "core/Parametros.h"
#include "fiscal/ImpressoraTermica.h"
#include "fiscal/NaoFiscal.h"
#include "fiscal/Servicos.h"
#include "platform/db/Connection.h"
#include "platform/files/Paths.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/Printing.h"
#include "platform/ui/T_frmMensagens.h"

#include <algorithm>

namespace cash {

namespace impressao_sangria {

const QString logoCupom = QStringLiteral("C:\\vorudavara\\tolv.net\\logos\\cupom.bmp");
const QString crlf = QStringLiteral("\r\n");

// Reduces a setting to its first non-blank character, so " 5 x" gives '5' and "10" gives '1'. An
// empty setting gives '0', which matches none of the letters compared in this file, so an
// unconfigured station ends up on the text printout with preview.
QChar primeiraLetra(const QString& texto)
{
    const QString t = texto.trimmed();
    return t.isEmpty() ? QLatin1Char('0') : t.at(0);
}

QString dataHora(const QDateTime& agora)
{
    return agora.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}

// The blocks of the thermal slip after the logo, between the company line and the cut.
void blocoTermico(const QString& texto, int tipo, bool negrito)
{
    fiscal::termica::imprimirTexto(texto, tipo, negrito);
}

// Last step of both thermal routes. The paper is cut here, so every block of the slip has to be
// sent before this call.
void abrirGavetaTermica()
{
    fiscal::termica::cortarPapel();
    fiscal::termica::abrirGaveta();
}

// The call order is the order on the paper. Nothing is asked here: the slip goes straight to the
// printer, and the company data must already be loaded.
void imprimirTermica(const DadosSangria& d, const EmpresaSangria& emp)
{
    fiscal::termica::imprimirLogotipo(paths::resolve(logoCupom));
    blocoTermico(emp.fantasia + QStringLiteral("  filial ") + glb_filial + crlf + crlf, 2, true);
    blocoTermico(QStringLiteral("SANGRIA  DE  CAIXA  n.: ") + d.numero + crlf + crlf, 2, false);
    blocoTermico(QStringLiteral("Conta: ") + d.conta + crlf + QStringLiteral("Sub-Conta: ") + d.subconta + crlf, 2,
                 false);
    blocoTermico(QStringLiteral("Valor") + moedaSangria(d.valor) + crlf, 2, true);
    blocoTermico(QStringLiteral("(") + ValorPorExtensoAvisando(d.valor) + QStringLiteral(")") + crlf, 2, false);
    blocoTermico(QStringLiteral("Histórico: ") + d.historico + crlf + textoDespesa(d.despesa) + crlf, 1, false);
    abrirGavetaTermica();
}

// Takes just the print manager choice from the station; the other options keep the defaults of
// PrintOptions.
report::PrintOptions opcoesSangria(const DispositivosSangria& disp)
{
    report::PrintOptions o;
    o.usePrintManager = disp.gerenciador;
    return o;
}

// Finds the start column by taking half the text's width off column 28. Condensed type counts as
// 10/17 of a column per character: 40 characters are about 23.5 columns, half of that truncates to
// 11, so printing starts at column 17. The 19 characters of a normal date and time start at 28 - 9
// = 19. Bold does not change the width.
void centrado(report::TextReport& rel, int linha, const QString& texto, unsigned estilo)
{
    // Centred on column 28 in the width of its own type.
    const double fator = (estilo & report::Condensed) ? 10.0 / 17.0 : 1.0;
    // Text too wide to centre would get a start of zero or less, so it is held at column 1 and
    // runs on to the right.
    const int inicio = std::max(1, 28 - int(texto.size() * fator / 2.0));
    rel.print(linha, inicio, texto, estilo);
}

} // namespace impressao_sangria

// Reads the current parameters on each call and keeps nothing between calls. modelo and impressora
// are kept as characters because the routes compare them with '1', '4' and '5'; modeloCupom and
// avancoLinhas are numbers because they drive the page size.
DispositivosSangria dispositivosDaEstacao()
{
    const LinhaParametros ecf = parametrosAtuais().ecf;
    DispositivosSangria d;
    d.modelo = impressao_sangria::primeiraLetra(ecf.texto(QStringLiteral("modelo")));
    d.impressora = impressao_sangria::primeiraLetra(ecf.texto(QStringLiteral("modeloimpressora")));
    d.modeloCupom = int(ecf.inteiro(QStringLiteral("modelocupom")));
    d.avancoLinhas = int(ecf.inteiro(QStringLiteral("avancolinhas")));
    d.gerenciador = report::usaGerenciador(ecf.texto(QStringLiteral("usargerenciador")));
    return d;
}

report::TextReport textoSangria(const DadosSangria& d, const DispositivosSangria& disp, const EmpresaSangria& emp,
                                const QDateTime& agora)
{
    // This one choice sets both the page width and the type, which must change together: the
    // 55-column page relies on condensed type.
    const bool estreito = disp.modeloCupom == 1 || disp.modeloCupom == 4;
    report::TextReport rel(estreito ? 55 : 80, std::max(0, disp.avancoLinhas) + 14);
    rel.setTitle(QStringLiteral("Sangria de caixa"));
    const unsigned tipo = estreito ? report::Condensed : report::Normal;
    // 53 dashes starting at column 2 end at column 54, inside the narrower 55-column page.
    const QString traco(53, QLatin1Char('-'));
    rel.open();
    rel.print(1, 2, emp.fantasia + QStringLiteral("  filial ") + glb_filial, tipo);
    rel.print(2, 2, impressao_sangria::dataHora(agora), tipo);
    rel.print(3, 2, QStringLiteral("SANGRIA  DE  CAIXA  n.: ") + d.numero, tipo | report::Bold);
    rel.print(4, 2, traco, tipo);
    rel.print(5, 2, QStringLiteral("Conta: ") + d.conta, tipo);
    rel.print(6, 2, QStringLiteral("Sub-Conta: ") + d.subconta, tipo);
    rel.print(7, 2, QStringLiteral("Valor: ") + moedaSangria(d.valor), tipo | report::Bold);
    rel.print(8, 2, QStringLiteral("(") + ValorPorExtensoAvisando(d.valor) + QStringLiteral(")"), tipo);
    rel.print(9, 2, QStringLiteral(" Histórico: ") + d.historico, tipo);
    rel.print(10, 2, textoDespesa(d.despesa), tipo);
    int linha = 11;
    if (d.creditoBancario) {
        rel.print(11, 1, QStringLiteral("Depósito : Sim "), tipo);
        rel.print(12, 1, QStringLiteral("Conta Depósito: ") + d.contaBancaria, tipo);
        linha = 13;
    }
    rel.print(linha, 1, traco, tipo);
    rel.print(linha + 1, 1, QStringLiteral("Op.: ") + glb_operador, tipo);
    rel.close();
    return rel;
}

// The outcome is Recusado when the operator declines the text printout, Limpar after that printout
// on models other than '4' and '5', and Mantido on the remaining routes. Since the fiscal command
// has already been sent by then, Recusado is about the paper and does not undo the withdrawal.
DesfechoSangria imprimirSangria(const DadosSangria& d, QWidget* parent)
{
    const DispositivosSangria disp = dispositivosDaEstacao();
    // Shared by the model '1' route and the '4'/'5' route, so both ask with the same words; true
    // means yes.
    const auto segundaVia = [] {
        return T_frmMensagens::Mensagem(QStringLiteral("Imprimir 2ª via ? "), QLatin1Char('Q'), {mbSim, mbNao});
    };

    // The withdrawal reaches the fiscal printer first, on every model and whatever is answered about
    // the paper copy, so that the printer's withdrawals are the till's (nothing is sent without one).
    fiscal::servicos().mostrarRetorno(SangriaECF(fiscal::servicos().impressora(), d.valor));

    // modelo is tested before impressora, so a station with modelo '1' takes this route even if
    // its impressora is '5'.
    if (disp.modelo == QLatin1Char('1')) {
        if (!segundaVia())
            return DesfechoSangria::Mantido;
        relogio::esperar(100);
        // The management report is an optional hook. If it is unset, no slip is printed and the
        // outcome is the same as after printing.
        if (operacoesEcf().relatorioGerencial)
            operacoesEcf().relatorioGerencial(
                linhasSegundaVia(d, glb_titulo + QStringLiteral(" - ") + glb_versao, glb_operador));
        return DesfechoSangria::Mantido;
    }

    // Loaded only now because the model '1' route above does not use the company data, which saves
    // it the lookup.
    const EmpresaSangria emp = EmpresaSangria::daFilial(_dm().ConnecDm, glb_filial);
    // The thermal slip comes out without a question. Returning here also means that a modelo '4'
    // or '5' station with this printer is not offered the second copy below.
    if (disp.impressora == QLatin1Char('5')) {
        impressao_sangria::imprimirTermica(d, emp);
        return DesfechoSangria::Mantido;
    }

    // A refusal leaves before the second copy too, so that question is asked only after the
    // preview has been called.
    if (!T_frmMensagens::Mensagem(QStringLiteral("Imprimir Sangria ? "), QLatin1Char('Q'), {mbSim, mbNao}))
        return DesfechoSangria::Recusado;
    const report::TextReport rel = textoSangria(d, disp, emp, relogio::agora());
    report::PreviewWindow::preview(rel.document(), impressao_sangria::opcoesSangria(disp),
                                   QStringLiteral("Prévia da Sangria"), parent);

    // These models get the second copy as a management report on top of the text printout. The
    // text goes as a single entry in the list, whereas model '1' above hands over separate lines.
    if (disp.modelo == QLatin1Char('4') || disp.modelo == QLatin1Char('5')) {
        if (segundaVia()) {
            relogio::esperar(100);
            fiscal::servicos().mostrarRetorno(RelatorioGerencialECF(
                fiscal::servicos().impressora(),
                {textoSegundaVia(d, glb_titulo + QStringLiteral(" - ") + glb_versao, glb_operador)}));
        }
        return DesfechoSangria::Mantido;
    }
    return DesfechoSangria::Limpar;
}

// Takes no device settings, so the layout is the same on every station: a fixed page of 28 lines,
// of which the last one used is 18.
report::TextReport textoReimpressao(const LancamentoGravado& l, const EmpresaSangria& emp, const QDateTime& agora)
{
    report::TextReport rel(55, 28);
    rel.setTitle(QStringLiteral("Sangria de caixa"));
    const QString traco(55, QLatin1Char('-'));
    rel.open();
    impressao_sangria::centrado(rel, 2, emp.fantasia, report::Bold | report::Condensed);
    impressao_sangria::centrado(rel, 3, emp.endereco, report::Condensed);
    impressao_sangria::centrado(
        rel, 4, emp.bairro + QStringLiteral("-") + emp.cidade + QStringLiteral("-") + emp.estado, report::Condensed);
    impressao_sangria::centrado(rel, 5, QStringLiteral("Fone:") + emp.telefone1, report::Condensed);
    impressao_sangria::centrado(rel, 7, impressao_sangria::dataHora(agora), report::Normal);
    impressao_sangria::centrado(rel, 8, QStringLiteral("S A N G R I A    D E    C A I X A "), report::Bold);
    rel.print(10, 1, traco);
    rel.print(11, 1, QStringLiteral("Conta: ") + l.conta);
    rel.print(12, 1, QStringLiteral("Sub-Conta: ") + l.subconta);
    rel.print(13, 1, QStringLiteral("Valor:") + moedaSangria(l.valor), report::Bold);
    rel.print(14, 1, QStringLiteral(" Histórico: ") + l.historico);
    rel.print(15, 1, QStringLiteral(" Despesa: ") + l.despesa);
    rel.print(17, 1, traco);
    rel.print(18, 1, QStringLiteral("Op.: ") + glb_operador);
    rel.close();
    return rel;
}

// Sends no withdrawal command to the fiscal printer, because the amount was already registered
// when it was posted and a second command would count it twice. Of the station letters only
// impressora matters here; modelo plays no part.
void reimprimirSangria(const LancamentoGravado& l, QWidget* parent)
{
    const DispositivosSangria disp = dispositivosDaEstacao();
    const EmpresaSangria emp = EmpresaSangria::daFilial(_dm().ConnecDm, glb_filial);
    if (disp.impressora == QLatin1Char('5')) {
        // Printed both above and below the body, so that the slip shows at either end that it is a
        // reprint.
        const QString reimpresso = QStringLiteral("** R E I M P R E S S O ** \r\n");
        fiscal::termica::imprimirLogotipo(paths::resolve(impressao_sangria::logoCupom));
        impressao_sangria::blocoTermico(emp.fantasia + QStringLiteral("  filial ") + glb_filial +
                                            impressao_sangria::crlf + impressao_sangria::crlf,
                                        2, true);
        impressao_sangria::blocoTermico(reimpresso, 2, true);
        impressao_sangria::blocoTermico(QStringLiteral("SANGRIA  DE  CAIXA  n.: ") + l.numero +
                                            impressao_sangria::crlf + impressao_sangria::crlf,
                                        2, false);
        impressao_sangria::blocoTermico(QStringLiteral("Conta: ") + l.conta + impressao_sangria::crlf +
                                            QStringLiteral("Sub-Conta: ") + l.subconta + impressao_sangria::crlf,
                                        2, false);
        impressao_sangria::blocoTermico(QStringLiteral("Valor") + moedaSangria(l.valor) + impressao_sangria::crlf, 2,
                                        true);
        impressao_sangria::blocoTermico(QStringLiteral("(") + ValorPorExtensoAvisando(l.valor) + QStringLiteral(")") +
                                            impressao_sangria::crlf,
                                        2, false);
        impressao_sangria::blocoTermico(QStringLiteral("Histórico: ") + l.historico + impressao_sangria::crlf +
                                            textoDespesa(l.despesa) + impressao_sangria::crlf,
                                        1, false);
        // The closing mark has to go out before the next call, which cuts the paper.
        impressao_sangria::blocoTermico(reimpresso, 2, true);
        impressao_sangria::abrirGavetaTermica();
        return;
    }
    // Answering no ends the reprint with nothing printed.
    if (!T_frmMensagens::Mensagem(QStringLiteral("Reimprimir despesa ? "), QLatin1Char('Q'), {mbSim, mbNao}))
        return;
    const report::TextReport rel = textoReimpressao(l, emp, relogio::agora());
    report::PreviewWindow::preview(rel.document(), impressao_sangria::opcoesSangria(disp),
                                   QStringLiteral("Prévia da Sangria"), parent);
}

} // namespace cash
