#pragma once
// "Gerador de Carnês e Etiquetas": the shop's own print layouts. Tab "Relatórios" lists the layouts
// (geradormaster) with the layout panel "Cadastro / Alteração de Relatório", the fields panel of a
// layout (geradordetalhe) and the field editor; tab "Preview Carnet" draws the selected layout on a
// grid of character cells. Booklet layouts print as the booklet layout '99', label layouts as the
// register's "Etiqueta personalizada " (ImprimeEtiqueta, with the four values the register sets).
// Statements on T_dm15's connection, every value bound.

#include "platform/db/DataSet.h"
#include "platform/ui/Form.h"
#include "printing/GeradorLayouts.h"

#include <vector>

class DataSetModel;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;

namespace printing {
class PreviewCarnet;
}

class T_frmGeradorCarnet : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmGeradorCarnet(QWidget* parent = nullptr);

    // What the product register sets before ImprimeEtiqueta.
    QString idRelatorio;                 // the label layout (configfinanc.numeroetiquetagerador)
    int tipoqtd = 2;                     // 0 the stock, 1 qtd, 2 one per product
    int qtd = 1;                         // labels per product with tipoqtd 1
    bool imppreco = true;                // print the decimal product fields (prices)
    const DataSet* produtos = nullptr;   // the register's product list (ClientDataSetPrd1Pesq)
    // The labels of the product list in the layout idRelatorio, in the preview; a layout that cannot
    // print labels, or a run without labels, is told to the operator.
    void ImprimeEtiqueta();

    QTabWidget* PageControl1;
    // Tab "Relatórios".
    QTableView* DBGrid1; // layouts: "Nome", "Tipo", "Largura", "Altura"
    QPushButton *btIncluir, *btAlterar, *btExcluir, *btConteudo, *btSair;
    // Layout panel.
    QGroupBox* pnlRelatorio;
    QLineEdit* txtNome;
    QComboBox* cboTipo;
    QLabel *lblLargura, *lblAltura;
    QLineEdit *txtLargura, *txtAltura;
    QGroupBox* gbEtiqueta; // "Opções Avançadas para etiquetas"
    QLineEdit *txtMargemEsquerda, *txtMargemSuperior, *txtMargemInferior, *txtLinhas, *txtColunas;
    QPushButton *btOkRelatorio, *btAlterarRelatorio, *btCancelarRelatorio;
    // Fields panel.
    QGroupBox* pnlCampos; // "Conteúdo do relatório " + name
    QTableView* DBGrid2;  // fields: "Lin.", "Col.", "Campo", second and third parts
    QPushButton *btIncluirCampo, *btAlterarCampo, *btExcluirCampo, *btSairCampos;
    // Field editor.
    QGroupBox* pnlEditor;
    QLineEdit *txtLinha, *txtColuna;
    QComboBox *cboTabela, *cboCampo, *cboMascara;
    QComboBox *cboTabela2, *cboCampo2, *cboMascara2;
    QComboBox *cboTabela3, *cboCampo3, *cboMascara3;
    QComboBox *cboFonte, *cboTamanho;
    QLineEdit* txtTipoCampo; // the first part's column type, shown only
    QCheckBox* chkEntrada;   // "Entrada": the text that booklets print on the down-payment stub
    QLabel* lblTamanho;
    QPushButton *btOkCampo, *btAlterarCampoConfirma, *btCancelarCampo;
    // Tab "Preview Carnet".
    QLabel* lblPreview;
    printing::PreviewCarnet* imgPreview;
    QPushButton* btMostrar;

    const DataSet& layouts() const { return layouts_; }
    const DataSet& campos() const { return campos_; }

    void btIncluirClick();
    void btAlterarClick();
    void btExcluirClick();
    void btConteudoClick();
    void cboTipoChange();
    void btOkRelatorioClick();
    void btAlterarRelatorioClick();
    void btCancelarRelatorioClick();
    void btIncluirCampoClick();
    void btAlterarCampoClick();
    void btExcluirCampoClick();
    void btSairCamposClick();
    void btOkCampoClick();
    void btAlterarCampoConfirmaClick();
    void btCancelarCampoClick();
    void tabelaEnter(QComboBox* tabela);                    // entering a source list
    void campoEnter(QComboBox* tabela, QComboBox* campo);   // entering a field list
    void campoExit();                                       // leaving the first field list
    void mascaraEnter(QComboBox* mascara);
    void chkEntradaClick();
    void tamanhoExit();
    void mostrarPreview(); // the preview tab shown, or "Mostrar"

private:
    void montarRelatorios();
    void montarCampos();
    void montarEditor();
    void montarPreview();
    void lerLayouts(qint64 selecionar = 0);
    void lerCampos(qint64 selecionar = 0);
    bool layoutSelecionado() const;
    bool nomeInformado();
    printing::LayoutGerador layoutDoPainel() const;
    printing::CampoGerador campoDoEditor() const;
    void abrirEditor(bool novo);
    void limparEditor();
    void preencherFontes();
    void formatarMedidas();
    void painelRelatorioAberto(bool aberto);
    bool erroBanco(const std::function<void()>& f);

    DataSet layouts_;
    DataSet campos_;
    DataSetModel* modeloLayouts_;
    DataSetModel* modeloCampos_;
    printing::LayoutGerador editando_; // the layout whose fields are open
    qint64 campoEditado_ = 0;
};
