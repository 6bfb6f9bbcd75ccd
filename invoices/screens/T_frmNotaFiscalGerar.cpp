// The generation of the invoice entry ("Gerar NF-e"): the operator's right, the checks in their order,
// the apportionment of the invoice's amounts over the items, the confirmation, and then either the
// database's procedure (marker file or Scroll Lock) or the issue on this workstation; both end by
// closing the window. ApagaNFe clears a number before it is written again.

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "core/access/Access.h"
#include "invoices/GeracaoNota.h"
#include "invoices/ImpostosNota.h"
#include "invoices/Servicos.h"
#include "invoices/screens/T_frmNotaFiscal.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>

namespace {

// The window's connection (the items' data module).
Connection& conexaoGeracao()
{
    return _dm6().ConnecDm6;
}

// Reads an amount typed with a decimal comma or point: "12,50" becomes "12.50" before it is
// parsed. A box that is empty or does not parse counts as zero, so callers get no sign that the
// text was not a number.
Currency valorCampo(const QLineEdit* e)
{
    return Currency::parse(QString(e->text()).replace(QLatin1Char(','), QLatin1Char('.')).trimmed())
        .value_or(Currency());
}

// Reads from the first row of the source document. With no document loaded it gives an empty
// string, which is why the callers below need no test of their own for a typed invoice.
QString docTexto(const DataSet& d, const char* coluna)
{
    return d.isEmpty() ? QString() : d.field(0, QLatin1String(coluna)).asString();
}

} // namespace

// Copies the window into one structure. btGerarClick takes this copy once and hands the same one
// to the checks and then to the issue, so a box changed afterwards has no effect on it: code that
// alters a box during the generation must alter the structure too, as gerarNaEstacao does with the
// nature.
notas::DadosNota T_frmNotaFiscal::dadosNota() const
{
    notas::DadosNota d;
    d.tipo = cboTipo->currentText();
    d.modeloNF = cboModeloNF->currentText();
    d.serie = cboSerie->currentText();
    d.numeroTela = lblNumero->text();
    d.crt = cboCRT->currentText();
    d.tipoEmissao = cbotipoemissao->currentText();
    d.finalidade = cbofinalidade->currentText();
    d.situacaoNF = cboSituacaoNF->currentText();
    d.indPag = cboIndPag->currentText();
    d.cfop = cbocfop->text();
    d.layout = cboLayout->currentText();
    d.modeloPapel = cboModelo->currentText();
    d.infoComplementar = cboInfoComplementar->currentText();
    d.obs = memObs->toPlainText();
    d.natureza = cboNaturezaOperacao->currentText();
    d.geraIcms = chkGeraIcms->isChecked();
    // The text must match the pattern in full, as in "05/03/2024" for 5 March; anything else gives
    // an invalid QDate rather than an error.
    d.emissao = QDate::fromString(txtEmissao->text(), QStringLiteral("dd/MM/yyyy"));
    d.saida = txtSaida->date();
    d.imprimirSaida = chksaida->isChecked();
    d.numeroSelo = txtNumeroSelo->text();
    d.operador = txtOperador->text();
    d.nome = txtNome->text();
    d.cnpjCpf = txtCnpjCpf->text().trimmed();
    d.endereco = txtEndereco->text();
    d.numero = txtNumero->text();
    d.bairro = txtBairro->text();
    // Masked boxes hold their digits only.
    d.cep = TxtCep->text().remove(QRegularExpression(QStringLiteral("[^0-9]")));
    d.municipio = txtMunicipio->text();
    d.estado = TxtEstado->text();
    d.fone = txtFone->text().remove(QRegularExpression(QStringLiteral("[^0-9]")));
    d.inscricao = txtInscricao->text();
    d.email = txtEmailDest->text();
    d.codCliente = txtcodCliente->text();
    d.bruto = valorCampo(bruto);
    d.desconto = valorCampo(desconto);
    d.liquido = valorCampo(liquido);
    d.ipi = valorCampo(txtIPI);
    d.frete = valorCampo(TotalFrete);
    d.seguro = valorCampo(totalseguro);
    d.despesas = valorCampo(totaldespesas);
    d.tipoFrete = cbotipofrete->currentText();
    d.transportadora.nome = cboTransp->currentText().trimmed();
    // The carrier and vehicle located by name, by their keys (none once the name no longer matches).
    if (!transportadora_.isEmpty()) {
        auto t = [this](const char* c) { return transportadora_.field(0, QLatin1String(c)).asString(); };
        // These keys are filled in only while a located carrier is held. Without one, the name
        // typed in cboTransp still goes out, but inc and the carrier's documents keep the
        // structure's initial values.
        d.transportadora.inc = transportadora_.field(0, QStringLiteral("inc")).asInteger();
        d.transportadora.cnpj = t("cnpj");
        d.transportadora.cpf = t("cpf");
        d.transportadora.cidade = t("cidade");
        d.transportadora.estado = t("estado");
    }
    // Zero stands for "no vehicle located".
    d.veiculo = veiculo_.isEmpty() ? 0 : veiculo_.field(0, QStringLiteral("inc")).asInteger();
    d.cfopTransp = cfopTransp->currentText();
    d.endTransp = txtEndTransp->text();
    d.cidTransp = txtCidTransp->text();
    d.ufPlaca = txtufPlaca->text();
    d.inscricaoT = txtInscricaoT->text();
    d.placa = txtplaca->text();
    d.antt = txtANTT->text();
    d.especie = txtEspecieTransp->text();
    d.marca = txtMarcaTransp->text();
    d.volume = txtVolume->text();
    d.qtdVolume = txtQtdTransp->text();
    d.pesoBruto = valorCampo(txtPesoTransp);
    d.pesoLiquido = valorCampo(txtPesoLiqTransp);
    d.documento = Documento;
    d.reimitida = reimitida;
    // A blank supplier code is turned into "0", and gerarPorProcedimento compares with exactly
    // that text to find out that the recipient is no registered supplier. The two places must keep
    // the same value.
    d.codfornecedor = codfornecedor.trimmed().isEmpty() ? QStringLiteral("0") : codfornecedor;
    d.acertoPerdas = AcertoPerdas;
    d.acertoAjuste = AcertoAjuste;
    d.inicioAjuste = dataInicialAjuste;
    d.fimAjuste = dataFinalAjuste;
    d.nrDevolucao = nrDevolucao;
    d.crediario = valorCampo(txtCrediario);
    // The referenced document of a complementary or adjustment invoice.
    d.refChave = txtNFRefChaveAcesso->text().trimmed();
    d.refUF = txtNFRefUF->text();
    d.refAnoMes = txtNFRefAnoMEs->text();
    d.refCNPJ = txtNFRefCNPJ->text();
    d.refModelo = txtNFRefModelo->text();
    d.refSerie = txtNFRefSerie->text();
    d.refNumero = txtNFRefNumero->text();
    // r is a reference into d, so the assignments below fill d.refTributos directly. The rates and
    // amounts of the referenced document travel as text, unlike the invoice's own totals, which
    // went through valorCampo.
    notas::TributosReferenciados& r = d.refTributos;
    r.tributacao = cboNFRefTributacao->currentText();
    r.origem = cboNFRefOrigem->currentText();
    r.modalidade = cboNFRefModalidade->currentText();
    r.determinacao = cboNFRef_Determinacao->currentText();
    r.vBC = txtNFRef_vBC->text();
    r.pICMS = txtNFRef_pICMS->text();
    r.vICMS = txtNFRef_vICMS->text();
    r.MVAST = txtNFRef_MVAST->text();
    r.pRedST = txtNFRef_pRedST->text();
    r.vBCST = txtNFRef_vBCST->text();
    r.pICMSST = txtNFRef_pICMSST->text();
    r.vICMSST = txtNFRef_vICMSST->text();
    r.pRed = txtNFRef_pRed->text();
    r.cstPIS = cboNFRef_cstPIS->currentText();
    r.pPis = txtNFRef_pPis->text();
    r.vPIS = txtNFRef_vPIS->text();
    r.vBCPIS = txtNFRef_vBCPIS->text();
    r.cstCOFINS = cboNFRef_cstCOFINS->currentText();
    r.pCOFINS = txtNFRef_pCOFINS->text();
    r.vCOFINS = txtNFRef_vCOFINS->text();
    r.vBCCOFINS = txtNFRef_vBCCOFINS->text();
    r.cstIPI = cboNFRef_cstIPI->currentText();
    r.pIPI = txtNFRef_pIPI->text();
    r.vIPI = txtNFRef_vIPI->text();
    r.vBCIPI = txtNFRef_vBCIPI->text();
    // The source document's delivery data and time (none for a typed invoice).
    d.entrega = {docTexto(documento_, "enderecoentrega"), docTexto(documento_, "numeroentrega"),
                 docTexto(documento_, "bairroentrega"),   docTexto(documento_, "cidadeentrega"),
                 docTexto(documento_, "cepentrega"),      docTexto(documento_, "estadoentrega")};
    if (!documento_.isEmpty() && documento_.hasField(QStringLiteral("hora")))
        d.horaDocumento = QTime::fromString(docTexto(documento_, "hora").left(8), QStringLiteral("HH:mm:ss"));
    return d;
}

// Answers true only when the deletion reports Apagada. Another result and an error already shown
// to the operator both give false, so a caller cannot tell them apart from the return value.
bool T_frmNotaFiscal::ApagaNFe(const QString& xNF)
{
    bool apagada = false;
    ui::comErroMostrado([&] {
        // Just the series is filled in, because the structure is used here for nothing but
        // serieNumerica(), which turns the text of the series box into the number the deletion
        // takes.
        notas::DadosNota d;
        d.serie = cboSerie->currentText();
        apagada =
            notas::ApagaNFe(_dmNFe().ConnecDmNFE, xNF, d.serieNumerica(), glb_filial) == notas::ResultadoApaga::Apagada;
    });
    return apagada;
}

// Steps 2 to 19 of the generation; false when a check or the operator stopped it.
bool T_frmNotaFiscal::verificarAntesDeGerar(notas::DadosNota& d)
{
    // 2. and 3.
    if (!memObs->toPlainText().isEmpty() && cboInfoComplementar->currentText().isEmpty()) {
        aviso(QStringLiteral("Escolha uma identificação da observação, na aba observações !"));
        return false;
    }
    // The purpose is compared with the whole text of the combo entry, so rewording that entry
    // would switch this check off. The key was trimmed in dadosNota, so one made of blanks counts
    // as missing.
    if (cbofinalidade->currentText() == QLatin1String("2 - NF_e Complementar") && d.refChave.isEmpty()) {
        aviso(QStringLiteral("É necessário informar os dados da nota fiscal a ser complemtentada/refernciada!"));
        return false;
    }
    // 4. The customer's taxes and the apportionment go onto the work rows.
    AplicarTributacaoCliente(false);
    // The amounts come from the copy taken at the click, not from the boxes. When the gross is not
    // above zero the apportionment is skipped and the work rows are left as they are.
    if (d.bruto > Currency())
        notas::RatearValores(conexaoGeracao(), glb_ip, {d.bruto, d.desconto, d.frete, d.seguro, d.despesas});
    // The steps above wrote to the work rows in the database, so the grid is read again before the
    // checks, which may point the operator to one of its rows.
    AbrirItens();
    // 5. to 18.
    int passo = 5;
    // Each pass runs the checks from passo onwards and stops at the first objection. A question
    // answered with yes resumes at the step after it: one raised at step 9 restarts at 10, so it
    // is not asked again and the earlier steps are not repeated. A plain refusal ends the
    // generation, and no objection leaves the loop.
    for (;;) {
        const notas::RecusaGeracao r =
            notas::verificarGeracao(conexaoGeracao(), sessaoAtual(), parametrosAtuais(), d, passo);
        // d goes into the checks as a modifiable object. If its nature now differs from the one on
        // screen, the combo is brought into line, and this happens before the result is looked at,
        // so the window agrees with d even after a refusal.
        if (cboNaturezaOperacao->currentText() != d.natureza)
            cboNaturezaOperacao->setEditText(d.natureza);
        if (!r.recusada())
            break;
        // An objection that is a question can be overruled by the operator; "no" stops the
        // generation without a further message, since the text has just been read.
        if (r.pergunta) {
            if (!pergunta(r.texto))
                return false;
            passo = r.passo + 1;
            continue;
        }
        if (r.limparCfopTransporte)
            cfopTransp->setEditText(QString());
        // Stays null when the refusal names none of the fields below; the message is then shown
        // without a field to return to.
        QWidget* foco = nullptr;
        if (r.campo == notas::RecusaGeracao::Cfop) {
            // Qt gives no focus to a disabled widget, so the box is enabled before it is handed
            // over as the place to correct the value.
            cbocfop->setEnabled(true);
            foco = cbocfop;
        } else if (r.campo == notas::RecusaGeracao::CfopItem) {
            // A negative row means that the refusal is not tied to a particular item, and the
            // selection in the grid is then left alone.
            if (r.linhaItem >= 0)
                DBGrid1->selectRow(r.linhaItem);
            foco = cboCFOPitem;
        } else if (r.campo == notas::RecusaGeracao::Saida) {
            // The exit date is replaced by today's in the box alone. The copy in d is dropped with
            // this refusal, and the next click on the button reads the new date through dadosNota.
            txtSaida->setDate(relogio::hoje());
            foco = txtSaida;
        } else if (r.campo == notas::RecusaGeracao::Selo) {
            foco = txtNumeroSelo;
        }
        recusar(r.texto, foco, r.tipo);
        return false;
    }
    // 19.
    return pergunta(QStringLiteral("Antes de continuar com a geração da nota fiscal verifique \rse os dados estão "
                                   "preenchidos corretamente, e se a impressora\restá com o formulário "
                                   "adequado.\r\rTudo pronto para continuar ?"));
}

// Nothing is read from the window until the right is settled. Without the right or a release the
// click ends there; otherwise the checks run on the copied data, and gerarNFeSP picks one of the
// two ways of issuing.
void T_frmNotaFiscal::btGerarClick()
{
    // 1. The operator's right, or a supervisor's release.
    if (!acesso::temDireito(QStringLiteral("emitirnfe"))) {
        acesso::PedidoRemoto remoto;
        if (!acesso::pedirLiberacao(QStringLiteral("emitirnfe"), QStringLiteral("Permissão emitir NFe"), remoto))
            return;
    }
    notas::DadosNota d = dadosNota();
    // Starts as false so that checks cut short by an error cannot let the generation go on. Both
    // conditions must hold: the block ended without error and the checks agreed.
    bool seguir = false;
    if (!ui::comErroMostrado([&] { seguir = verificarAntesDeGerar(d); }) || !seguir)
        return;
    // 20.
    if (gerarNFeSP)
        gerarPorProcedimento(d);
    else
        gerarNaEstacao(d);
}

// d is taken by value because the nature and the exit time are changed here for the issue without
// touching the caller's copy.
void T_frmNotaFiscal::gerarNaEstacao(notas::DadosNota d)
{
    // 5. An empty nature is a sale; the exit time is now.
    if (d.natureza.trimmed().isEmpty()) {
        cboNaturezaOperacao->setEditText(QStringLiteral("Venda"));
        d.natureza = QStringLiteral("Venda");
    }
    // The capitals go to the issued data alone: a nature left empty shows as "Venda" in the combo
    // and is issued as "VENDA".
    d.natureza = d.natureza.toUpper();
    d.horaSaida = relogio::agora().toString(QStringLiteral("hh:mm"));
    notas::ResultadoEmissao r;
    // After an error or a refusal the method returns before accept(), so the window stays open
    // with what was typed and the operator can correct it and try again.
    if (!ui::comErroMostrado([&] { r = notas::emitirNota(conexaoGeracao(), sessaoAtual(), parametrosAtuais(), d); }))
        return;
    if (!r.emitida) {
        aviso(r.recusa);
        return;
    }
    // The window shows what the issue wrote.
    lblNumero->setText(r.estado.NotaFiscalNumero);
    txtNumeroSelo->setText(r.estado.numeroSelo);
    liquido->setText(r.estado.liquido.toString(2));
    // The NF-e: the export or the queue monitor, by the branch's emitter.
    if (r.estado.nfe) {
        // The parameter is compared as text: "0" leads to the export window, "1" to the queue
        // monitor. With another value, or when the window wanted is not available, acompanhada
        // stays false and the operator gets one of the messages below.
        const QString emissor = parametrosAtuais().cf.letra(QStringLiteral("emissornfe"));
        bool acompanhada = false;
        if (emissor == QLatin1String("0")) {
            if (pergunta(QStringLiteral("Exportar Nota Fiscal Eletrônica agora ?")) &&
                notas::telasExternas().exportarNFe) {
                notas::telasExternas().exportarNFe(this);
                acompanhada = true;
            }
        } else if (emissor == QLatin1String("1") && notas::telasExternas().monitorNFe) {
            notas::telasExternas().monitorNFe(this);
            acompanhada = true;
        }
        // No window took it over: the operator is told where the invoice waits; with the export at hand,
        // that it can be exported later.
        if (!acompanhada && emissor == QLatin1String("0") && notas::telasExternas().exportarNFe)
            aviso(QStringLiteral("NF-e nr. ") + r.estado.NotaFiscalNumero +
                  QStringLiteral(" gravada na fila do emissor de NF-e: aguardando a exportação.\r\rExporte-a "
                                 "para o emissor gratuito em \"Exportar NF-e\" do menu NF-e Nota Fiscal "
                                 "Eletrônica."));
        else if (!acompanhada)
            aviso(QStringLiteral("NF-e nr. ") + r.estado.NotaFiscalNumero +
                  QStringLiteral(" gravada na fila do emissor de NF-e: aguardando o envio.\r\rO emissor de NF-e lê "
                                 "esta fila e transmite a nota; a situação do envio é acompanhada no monitor de "
                                 "NF-e."));
    }
    // The invoice is issued by this point, so the window closes whether the export was accepted,
    // declined or not available. Keeping it open would invite a second generation of the same
    // data.
    accept();
}

// Prepares everything that may stop the operator first and touches the database last, so that
// leaving at the stock question has written nothing here.
void T_frmNotaFiscal::gerarPorProcedimento(const notas::DadosNota& d)
{
    const bool simples = d.crt.startsWith(QLatin1Char('1'));
    // 2. The stock flag of an entry invoice.
    QString estoque = QStringLiteral("X");
    // The order of the conditions matters: the question appears only for an entry invoice with the
    // box ticked. In the other cases, or after "no", the flag stays "X"; a single space is sent
    // once the operator has agreed to the stock increase.
    if (d.entrada() && chkEntrada->isChecked() &&
        pergunta(QStringLiteral("Nota fiscal de entrada, \rdeseja acrescentar as quantidades no seu estoque?"))) {
        // "0" is what dadosNota puts in place of a blank supplier code. The return abandons the
        // whole generation, not just the stock increase.
        if (d.codfornecedor == QLatin1String("0")) {
            aviso(QStringLiteral("Para nota fiscal de entrada, com acréscimo de quantidade, \ro destinatário deve "
                                 "estar cadastrado como fornecedor."));
            return;
        }
        estoque = QStringLiteral(" ");
    }
    // The number of an earlier invoice is read from the source document and is an empty string for
    // a typed invoice.
    const QStringList args = notas::argumentosGerarNFe(d, sessaoAtual(), docTexto(documento_, "nrnotafiscal"), estoque);
    // The work rows are adjusted before the procedure is called, and both sit in one block: an
    // error in the update skips the procedure, and ok then keeps the window open.
    const bool ok = ui::comErroMostrado([&] {
        Connection& c = conexaoGeracao();
        // 1. Simples Nacional items without tax substitution carry no ICMS.
        if (simples)
            c.exec(QStringLiteral("update vendas set icms=0 where tributacao<>'10' and tributacao<>'70' and icmsst=0 "
                                  "and id=:e"),
                   {{QStringLiteral("e"), glb_ip}});
        // 3.
        notas::gerarNFe(c, args);
    });
    if (!ok)
        return;
    // 4. and 5.
    if (parametrosAtuais().cf.letra(QStringLiteral("emissornfe")) == QLatin1String("1") &&
        notas::telasExternas().monitorNFe)
        notas::telasExternas().monitorNFe(this);
    accept();
}
