// "Im&primir": the registration sheet of what the boxes hold, in the preview.
#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "core/screens/ImpressaoEstacao.h"
#include "customers/screens/Campos.h"
#include "customers/screens/FichaCadastral.h"
#include "customers/screens/T_FrmCadClientes.h"
#include "platform/report/Printing.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/ErroAplicacao.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

// Copies the form's boxes into a plain record, adds the branch, operator and time, and has the
// registration sheet composed from it and shown in the preview. The customer's data come from the
// screen, so edits not yet saved are printed as well. Only the branch's name and city are read
// from the database, and that read comes first, so a failure ends the job before anything is
// composed.
void T_FrmCadClientes::btImprimirClick()
{
    clientes::Ficha f;
    DataSet filial;
    if (!ui::comErroMostrado([&] {
            filial = _dm().ConnecDm.select(
                QStringLiteral("select fantasia, cidade from filiais where codigofilial = :f"),
                {{QStringLiteral("f"), glb_filial}});
        }))
        return;
    // A branch code without a row is no error: the sheet is still made, with the branch name and
    // city left unset.
    if (!filial.isEmpty()) {
        f.fantasia = filial.field(0, QStringLiteral("fantasia")).asString();
        f.cidadeFilial = filial.field(0, QStringLiteral("cidade")).asString();
    }
    const QDateTime agora = relogio::agora();
    // The date is the program's global one, while the time comes from the clock, so the two need
    // not belong to the same day.
    f.data = glb_data;
    f.hora = agora.time();
    f.cadastradoPor = lbloperador->text();
    f.dataCadastro = txtDataCad->text();
    f.operador = glb_operador;
    f.processo = lblProcesso->text();
    f.nome = TxtNome->text();
    // An empty date box prints nothing, not its separators.
    f.nascimento = clientes::campos::dataTexto(clientes::campos::dataDe(txtNasc->text()));
    f.apelido = TxtApelido->text();
    // Combo boxes give their displayed text, not an index, so a value typed into an editable one
    // is printed too.
    f.estadoCivil = cbocivil->currentText();
    f.sexo = txtSexo->text();
    f.conjuge = TxtConjuge->text();
    f.endereco = TxtEndereco->text();
    f.numero = txtnumero->text();
    f.bairro = TxtBairro->text();
    f.cidade = txtCidade->currentText();
    f.uf = TxtEstado->currentText();
    f.cep = TxtCep->text();
    f.tel1 = TxtTel1->text();
    f.tel2 = TxtTel2->text();
    f.celular = TxtCel->text();
    f.fax = TxtFax->text();
    f.email = Txtemail->text();
    f.site = txtSite->text();
    f.tipoResidencia = cboTipoResidencia->currentText();
    f.aluguel = txtValorAluguel->text();
    f.cpf = MaskCpf->text();
    f.cnpj = MaskCnpj->text();
    f.rg = TxtIden->text();
    f.inscricao = TxtIns->text();
    f.localTrabalho = TxtTrab->text();
    f.enderecoTrabalho = TxtTrabEnd->text();
    f.bairroTrabalho = TxtBaiTra->text();
    f.cidadeTrabalho = TxtTraCid->text();
    f.ufTrabalho = ComboEstTrab->currentText();
    f.profissao = txtprofis->currentText();
    f.salario = txtSalario->text();
    f.pai = TxtPai->text();
    f.mae = TxtMae->text();
    f.observacao = MemObs->toPlainText();
    f.endereco2 = TxtEnd2->text();
    f.bairro2 = Txtbai2->text();
    f.cidade2 = TxtCid2->text();
    f.uf2 = ComboEst2->currentText();
    f.cep2 = TxtCep2->text();
    const report::TextReport r = clientes::fichaCadastral(f);
    // The sheet's text is kept in the member before the preview opens, so it is already available
    // while the window is showing.
    ultimaFicha = r.textDump();
    report::PrintOptions o = opcoesImpressaoDaEstacao();
    report::PreviewWindow::preview(r.document(), o, QStringLiteral("Impressão individual de cliente"), this);
}
