/*
 * Opens the document list and its neighbouring windows for menus and other screens. The windows
 * built here are local objects, so whatever a caller needs, such as the chosen document number, is
 * read before the function returns. Where rows are loaded up front, the query runs inside
 * ui::comErroMostrado; a false result ends the function before any window is shown, otherwise the
 * rows go to carregar and then to showModal or straight to a print method.
 */
#include "sales_documents/screens/AberturaDocs.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/access/screens/MenuPrincipal.h"
#include "platform/ui/ErroAplicacao.h"
#include "sales_documents/Documentos.h"
#include "sales_documents/screens/T_FrmDocItensAntigos.h"
#include "sales_documents/screens/T_FrmDocs.h"
#include "sales_documents/screens/T_frmRomaneio.h"
#include "sales_documents/screens/T_frmRomaneioCarregamento.h"
#include "sales_documents/screens/T_frmTransportadoras.h"
#include "sales_documents/screens/T_frmHistoricoCompraCliente.h"

namespace documentos {

void abrirDocumentos(QWidget* pai)
{
    T_FrmDocs f(pai);
    f.showModal();
}

void abrirDocumentosHoje(QWidget* pai)
{
    T_FrmDocs f(pai);
    f.TabSheet1->setEnabled(false);
    DataSet d;
    if (!ui::comErroMostrado([&] { d = documentosDoDia(_dm3().ConnecDm3, glb_operador, glb_filial); }))
        return;
    f.carregar(d);
    f.showModal();
}

void abrirDocumentosCaixa(QWidget* pai, bool podeExcluir, bool soNaoConcluidos)
{
    T_FrmDocs f(pai);
    f.TabSheet1->setEnabled(false);
    // The button is only switched off here; with podeExcluir true it keeps the state the window
    // gave it.
    if (!podeExcluir)
        f.btnExcluir->setEnabled(false);
    DataSet d;
    if (!ui::comErroMostrado([&] { d = documentosDoDia(_dm3().ConnecDm3, glb_operador, glb_filial, soNaoConcluidos); }))
        return;
    f.carregar(d);
    f.showModal();
}

int escolherDocumento(QWidget* pai)
{
    T_FrmDocs f(pai);
    Filtro filtro;
    // Both dates are the same, so the period is a single day.
    filtro.data1 = filtro.data2 = glb_data;
    filtro.filial = glb_filial;
    DataSet d;
    if (!ui::comErroMostrado([&] { d = pesquisar(_dm3().ConnecDm3, filtro); }))
        return 0;
    f.carregar(d);
    f.showModal();
    const int l = f.linhaAtual();
    // The result of showModal is not looked at, so closing the window in whatever way returns the
    // current row. The range check turns an empty list or a row of -1 into 0, the same value a
    // failed search gives.
    return l >= 0 && l < f.docs().recordCount() ? int(f.docs().field(l, QStringLiteral("documento")).asInteger()) : 0;
}

int escolherDocumentoRomaneio(QWidget* pai, qint64 numeroRomaneio)
{
    T_FrmDocs f(pai);
    f.cboOperador->clear();
    // The operator has to be among the items first, because setCurrentText on a non-editable combo
    // box selects only an existing entry.
    f.cboOperador->addItems({QStringLiteral("Todos"), glb_operador});
    f.cboOperador->setCurrentText(glb_operador);
    f.Data1->setDate(glb_data);
    f.Data2->setDate(glb_data);
    f.cboFilial->setEditText(glb_filial);
    f.btProcurarClick();
    f.NumeroRomaneio = int(numeroRomaneio);
    f.showModal();
    const int l = f.linhaAtual();
    return l >= 0 && l < f.docs().recordCount() ? int(f.docs().field(l, QStringLiteral("documento")).asInteger()) : 0;
}

void reimprimirDocumento(QWidget* pai, int documento)
{
    T_FrmDocs f(pai);
    DataSet d;
    // The namespace is spelled out because the int parameter documento hides the function of the
    // same name.
    if (!ui::comErroMostrado([&] { d = documentos::documento(_dm3().ConnecDm3, documento); }))
        return;
    f.carregar(d);
    f.odos1Click();
}

void oferecerImpressosDocumento(QWidget* pai, int documento)
{
    T_FrmDocs f(pai);
    DataSet d;
    if (!ui::comErroMostrado([&] { d = documentos::documento(_dm3().ConnecDm3, documento); }))
        return;
    f.carregar(d);
    f.reimpressao();
}

void abrirItensAntigos(QWidget* pai, int documento, const QDate& data, const DataSet& docs, int linha)
{
    T_FrmDocItensAntigos f(pai);
    f.Doc = documento;
    f.Data = data;
    if (linha >= 0 && linha < docs.recordCount()) {
        // The window gets a one-row copy with the same fields, its values pushed in field order.
        // With linha out of range the window still opens, without this header.
        DataSet cab(docs.fields());
        std::vector<QVariant> valores;
        for (int j = 0; j < docs.fieldCount(); ++j)
            valores.push_back(docs.value(linha, j));
        cab.appendRow(std::move(valores));
        f.cabecalho = cab;
    }
    f.showModal();
}

// The actions keep the pointer pai, so that widget has to live as long as the menu can fire them.
void registrarMenu(acesso::MenuPrincipal& menu, QWidget* pai)
{
    menu.registrar(QStringLiteral("Action81"), [pai] { abrirDocumentos(pai); });
    menu.registrar(QStringLiteral("HistoricoCompra"), [pai] { abrirHistoricoCompra(pai); });
    // "&Transportadoras", "&Digitar Romaneio" and "&Romaneio para Carregamento (Simples)".
    menu.registrar(QStringLiteral("Action88"), [pai] {
        T_frmTransportadoras f(pai);
        f.showModal();
    });
    menu.registrar(QStringLiteral("Romaneio"), [pai] {
        T_frmRomaneio f(pai);
        f.showModal();
    });
    menu.registrar(QStringLiteral("RomaneioSimples"), [pai] {
        T_frmRomaneioCarregamento f(pai);
        f.showModal();
    });
}

} // namespace documentos
