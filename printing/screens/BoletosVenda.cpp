// The bank slips of a sale: the account, the numbering, and the three productions (the collection
// component, the laser slips of the boleto engine, the pre-printed forms of banks 001 and 104).
#include "banking/Servicos.h"
#include "core/Helpers.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"
#include "printing/Gerador.h"
#include "printing/Servicos.h"
#include "printing/screens/ImpressoraTexto.h"
#include "printing/screens/PapeisVenda.h"

namespace printing {

namespace {

using namespace fonte;

// The pre-printed forms: one page of 24 lines per instalment.
void formularios(const banking::ContaBancaria& conta, const NumeracaoBoletos& n, const DataSet& cliente,
                 const ContextoPapel& ctx)
{
    // Page length, preview and print manager are set before Abrir starts the job.
    ImpressoraTexto rd(QStringLiteral("Gerado por RDprint"));
    rd.TamanhoQteLinhas = 24;
    rd.Preview = true;
    rd.UsaGerenciadorImpr = report::usaGerenciador(ctx.parametros.ecf.texto(QStringLiteral("usargerenciador")));
    rd.Abrir();
    // The bank code is compared as three-character text, so bank 1 has to read "001".
    const QString banco = InteiroComZeros(conta.codigobanco, 3).left(3);
    // With the parameter off, or for another bank, the loop below prints no text but still turns a
    // page between instalments.
    const bool preencher = ctx.parametros.ecf.sim(QStringLiteral("preencherboleto")) &&
                           (banco == QLatin1String("001") || banco == QLatin1String("104"));
    // A missing customer row or column gives empty text, so a form can be filled without a
    // customer.
    const auto cli = [&](const char* k) {
        const QString c = QString::fromLatin1(k);
        return cliente.isEmpty() || !cliente.hasField(c) ? QString() : cliente.field(0, c).asString();
    };
    const QString local = ctx.parametros.cf.texto(QStringLiteral("localcobrancaboleto"));
    const QString instrucoes = ctx.parametros.cf.texto(QStringLiteral("instrucaocobranca"));
    const int C = 3;
    const DataSet& p = n.parcelas;
    for (int k = 0; k < p.recordCount(); ++k) {
        // The line base is reset for each form because the code below advances it. The fields are
        // placed relative to this base and to the left margin C.
        int R = 3;
        const auto data = [&](const char* col) {
            return p.field(k, QString::fromLatin1(col)).asDate().toString(QStringLiteral("dd/MM/yyyy"));
        };
        const QString documento = p.field(k, QStringLiteral("documento")).asString();
        if (preencher) {
            const bool bb = banco == QLatin1String("001");
            rd.ImpF(R, C, local, 0);
            rd.ImpF(R, C + 50, data("vencimento"), 0);
            if (bb) {
                rd.ImpF(R + 3, C, data("data"), Comp17);
                rd.ImpF(R + 3, C + 15, documento, Comp17);
                rd.ImpF(R + 3, C + 35, QStringLiteral("N"), 0);
                rd.ImpF(R + 3, C + 40, ctx.dataTrabalho.toString(QStringLiteral("dd/MM/yyyy")), Comp17);
            } else {
                rd.ImpF(R + 3, C - 1, data("data"), Negrito | Comp17);
                rd.ImpF(R + 3, C + 12, documento + QLatin1Char(' ') + p.field(k, QStringLiteral("nrparcela")).asString(),
                        Negrito | Comp20);
                rd.ImpF(R + 3, C + 30, QStringLiteral("N"), 0);
            }
            rd.ImpVal(R + 5, C + 50, QStringLiteral("#,##0.00"), p.field(k, QStringLiteral("valor")).asCurrency(), 0);
            rd.ImpF(R + 7, C, instrucoes.mid(0, 80), Comp17);
            rd.ImpF(R + 8, C, instrucoes.mid(80, 160), Comp17);
            // The customer block starts one line lower for bank 001: 3 + 14 = 17 against 3 + 13 =
            // 16. It takes three lines, so it ends at 19 or 18, within the 24 of the page.
            R += bb ? 14 : 13;
            rd.ImpF(R, C, cli("codigo") + QLatin1Char(' ') + cli("nome"), 0);
            ++R;
            rd.ImpF(R, C + 3,
                    cli("endereco") + QStringLiteral(", ") + cli("numero") + QLatin1Char(' ') + cli("bairro") +
                        QLatin1Char(' ') + cli("cep"),
                    Comp17);
            ++R;
            rd.ImpF(R, C,
                    cli("cidade") + QLatin1Char(' ') + cli("estado") + QStringLiteral(" CNPJ/CPF: ") + cli("cnpj") +
                        QLatin1Char(' ') + cli("cpf"),
                    Comp17);
        }
        // A form a page; after the last no empty page follows.
        if (k + 1 < p.recordCount())
            rd.Novapagina();
    }
    rd.Fechar();
}

} // namespace

// Prints the bank slips in a fixed order: find the branch's account, choose the production, take
// the numbers, load customer and branch, then print. A database step that fails ends the routine
// before anything is printed.
void ImprimirBoleto(Connection& c, const ContextoPapel& ctx, QWidget* parent)
{
    ContaDosBoletos conta;
    if (!ui::comErroMostrado([&] { conta = contaDosBoletos(c, ctx.filial); }))
        return;
    // With no account chosen the user may open the financial data form, but this call ends either
    // way; the slips have to be requested again once an account is set.
    if (conta.situacao == ContaDosBoletos::Situacao::Falta) {
        if (T_frmMensagens::Pergunta(perguntaSemConta()))
            servicos().dadosFinanceiros(parent);
        return;
    }
    if (conta.situacao == ContaDosBoletos::Situacao::NaoEncontrada) {
        T_frmMensagens::Mensagem(mensagemContaNaoExiste(), QLatin1Char('E'), {mbOk});
        return;
    }
    // The production is settled before the numbering because numerarBoletosVenda takes it as an
    // argument.
    const ProducaoBoleto producao = producaoBoleto(ctx.parametros.cf);
    // The numbers are taken (or read back) before anything prints: a print failure keeps them.
    NumeracaoBoletos n;
    DataSet cliente;
    DataSet filial;
    if (!ui::comErroMostrado([&] {
            // Numbering comes first in this block: the customer lookup uses the numbered
            // instalments as its fallback when the document has no customer code. One guard covers
            // the three reads, so printing starts with either complete data or none.
            n = numerarBoletosVenda(c, conta.conta, ctx.ip, ctx.documento, producao);
            cliente = clienteDoPapel(c, ctx.documento, n.parcelas);
            filial = filialDoPapel(c, ctx.filial);
        }))
        return;
    // The payer is built once from the customer row and shared by the component and laser
    // productions; the pre-printed forms read the customer row directly.
    const SacadoBoleto sacado = sacadoDe(cliente);
    // From here on the account is n.conta, the one returned with the numbering, not the
    // conta.conta looked up at the start.
    switch (producao) {
    case ProducaoBoleto::Componente:
        // A collection error is shown to the user and goes no further. The numbers were taken
        // above, so a failure here does not undo them.
        try {
            auto comp = banking::novoComponenteCobranca();
            // Without a branch row the CNPJ is passed as empty text, since field must not be asked
            // for row 0 of an empty set.
            imprimirPeloComponente(*comp, n.conta, n, sacado, ctx.parametros.cf, banking::nomeCedente(filial),
                                   filial.isEmpty() ? QString() : filial.field(0, QStringLiteral("cnpj")).asString());
        } catch (const banking::ErroCobranca& e) {
            T_frmMensagens::Mensagem(e.mensagem, QLatin1Char('E'), {mbOk});
        }
        break;
    case ProducaoBoleto::Laser: {
        const QString cedente = banking::nomeCedente(filial);
        // The slips are gathered into one lot first, and the banking service prints that lot with
        // parent as the owner window.
        banking::LoteBoletos lote = loteLaser(n.conta, n, sacado, cedente, ctx.parametros.cf);
        banking::servicos().imprimirBoletosVenda(parent, lote);
        break;
    }
    case ProducaoBoleto::Formulario:
        formularios(n.conta, n, cliente, ctx);
        break;
    }
}

} // namespace printing
