// The entry form's NF-e XML import: the import window chooses branch, CFOP and file; the invoice becomes a
// new open entry, which the form opens, saves as shown and whose costs and prices it recomputes.
#include "core/DataModules.h"
#include "core/Sessao.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/T_frmMensagens.h"
#include "purchasing/ImportacaoNFe.h"
#include "purchasing/screens/T_FrmEntrada.h"
#include "purchasing/screens/T_FrmEntAberto.h"
#include "purchasing/screens/T_frmImpEntrada.h"
#include "purchasing/screens/T_frmImportacaoNFe.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

// Brings entries into the form from an NF-e file, from the list of open entries or from a copy.
// Each road ends with an entry number placed in TxtNumero and the entry opened from it; zero, or
// no invoice read, means that the operator gave up. The import also saves the header and returns
// true only when a new entry was created.
bool T_FrmEntrada::ImportarXMLNFe()
{
    T_frmImportacaoNFe tela(this);
    ui::execModal(tela);
    if (!tela.nota())
        return false;
    const nfexml::NotaLida& nota = *tela.nota();
    // Branch and CFOP come from the import window, operation and situation from this form; each is
    // cut to its leading code.
    const importacaonfe::Escolhas escolhas{tela.cboFilial->currentText().left(5), tela.txtCfopEnt->currentText().left(5),
                                           txtoperacao->text().left(5), cboSituacaoNF->currentText().left(2)};
    Connection& c = _dm4().ConnecDm4;
    const Sessao s = sessaoAtual();
    importacaonfe::Desfecho d;
    if (!ui::comErroMostrado([&] { d = importacaonfe::importar(c, s, nota, escolhas); }))
        return false;
    // Told before the outcome is tested, because a supplier may have been registered even if the
    // invoice was not imported.
    if (d.fornecedorCadastrado)
        T_frmMensagens::Mensagem(importacaonfe::avisoFornecedorNovo(), u'I', {mbOk});
    if (d.resultado == importacaonfe::Resultado::Duplicada)
        btConfirmaCabeca->setEnabled(false);
    if (!d.mensagem.isEmpty())
        T_frmMensagens::Mensagem(d.mensagem, d.tipo, {mbOk});
    if (d.resultado != importacaonfe::Resultado::Importada)
        return false;
    cboFilial->setEditText(escolhas.filial);
    txtCfopEnt->setEditText(tela.txtCfopEnt->currentText());
    TxtNumero->setText(QString::number(d.numero));
    // AbrirNota takes its search from nrProc and TipoAbrir, so both are set before the call.
    nrProc = QString::number(d.numero);
    TipoAbrir = QStringLiteral("numero");
    AbrirNota();
    // Runs after the opening, so that it saves the new entry and not the one shown before.
    alterar();
    return true;
}

void T_FrmEntrada::mostrarEntradasAbertas()
{
    qint64 numero = 0;
    {
        // The block destroys the list window before the entry is opened; only the number outlives
        // it.
        T_FrmEntAberto lista(this);
        lista.showModal();
        numero = lista.numeroAtual();
    }
    if (numero == 0)
        return;
    TxtNumero->setText(QString::number(numero));
    abrirPeloNumero();
}

void T_FrmEntrada::btimportarClick()
{
    qint64 numero = 0;
    {
        // novaEntrada stays zero when no copy was made, and the form then keeps its current entry.
        T_frmImpEntrada copia(this);
        copia.showModal();
        numero = copia.novaEntrada;
    }
    if (numero == 0)
        return;
    TxtNumero->setText(QString::number(numero));
    abrirPeloNumero();
}
