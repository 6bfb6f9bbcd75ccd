/*
 * Fills the connected database with a small made-up shop and signs its operator in, so that the
 * program can run on known data. preparar() empties the tables named by tabelas(), signs in
 * through entrar(), then adds company, operators, products, fiscal registers, a day at the till
 * and banks, in an order that lets later steps look up earlier rows. Much of it is plain SQL, but
 * passwords, kits, the till opening, the sale and the withdrawal go through the program's own
 * modules. The steps share the ConnecDm connection and the glb_ session globals, which a second
 * entrar() brings in line with the finished data.
 */
#include "core/Sessao.h"
#include "app/Amostra.h"

#include "cash/AberturaCaixa.h"
#include "cash/screens/InicioDiaTela.h"
#include "cash/Sangria.h"
#include "config/ParametrosCarga.h"
#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/access/Access.h"
#include "devices/FiscalPrinter.h"
#include "fiscal/screens/FiscalGlobals.h"
#include "pos/GravacaoVenda.h"
#include "pos/Kits.h"

namespace app::amostra {

namespace {

// The figures are text too, so a price such as 21.90 goes to the database as written, with no
// binary floating-point step in between. An empty barras means the product has no barcode.
struct Produto {
    const char *codigo, *barras, *descricao, *unidade, *preco, *custo, *estoque, *grupo, *subgrupo, *secao;
};

// The codes are typed again further on: 789 to 792 in the kits, 789 and 790 in the sale, 3001 for
// the sizes. The prices of 789 and 790 are repeated in caixa(), so a change here has to be made
// there as well.
const Produto kProdutos[] = {
    {"789", "7891000100103", "ARROZ TIPO 1 5KG", "UN", "21.90", "15.40", "120", "MERCEARIA", "GRÃOS", "CORREDOR 1"},
    {"790", "7891000200200", "FEIJÃO CARIOCA 1KG", "UN", "8.49", "5.90", "80", "MERCEARIA", "GRÃOS", "CORREDOR 1"},
    {"791", "7896005800011", "ÓLEO DE SOJA 900ML", "UN", "7.99", "5.10", "60", "MERCEARIA", "ÓLEOS", "CORREDOR 2"},
    {"792", "7891910000197", "AÇÚCAR CRISTAL 2KG", "UN", "9.80", "6.75", "45", "MERCEARIA", "AÇÚCARES", "CORREDOR 2"},
    {"2001", "", "QUEIJO MUSSARELA", "KG", "42.90", "29.00", "12.5", "FRIOS", "QUEIJOS", "BALCÃO"},
    {"3001", "7899000300011", "CAMISETA BÁSICA", "UN", "39.90", "18.00", "30", "CONFECÇÕES", "CAMISETAS", "VITRINE"},
};

void exec(const QString& sql, const Params& p = {})
{
    _dm().ConnecDm.exec(sql, p);
}

void empresa()
{
    exec(QStringLiteral("insert into empresas (id, empresa) values (1, 'Comércio São João'), (2, 'Grupo Boa Vista')"));
    // Both branches belong to group '1', the value entrar() puts in glb_grupo. Their dates are
    // counted back from today, 400 and 100 days, so the branches have the same age whenever the
    // data is made.
    exec(QStringLiteral(
        "insert into filiais (codigofilial, grupo, descricao, empresa, fantasia, cnpj, inscricao, inscricaomunicipal, "
        "endereco, numero, complemento, bairro, cidade, estado, cep, telefone1, telefone2, email, website, data, "
        "tipoempresa, crt, responsavel, contador, crccontador, ativa) values "
        "('00001', '1', 'MATRIZ', 'Comércio de Alimentos São João Ltda', 'Mercado São João', '12.345.678/0001-95', "
        "'123.456.789.110', '45.678-9', 'Rua das Laranjeiras', '250', 'Loja A', 'Centro', 'São Paulo', 'SP', "
        "'01310-100', '(11) 3222-1100', '(11) 98877-6655', 'contato@saojoao.com.br', 'www.saojoao.com.br', "
        "current_date - interval 400 day, '8 - ME - SIMPLES', '1', 'João Batista Ferreira', "
        "'Márcia Contábil', 'SP-123456', 'S'), "
        "('00002', '1', 'FILIAL BAIRRO', 'Comércio de Alimentos São João Ltda', 'Mercado São João Bairro', "
        "'12.345.678/0002-76', '123.456.789.111', '', 'Avenida Brasil', '1200', '', 'Jardim América', "
        "'São Paulo', 'SP', '01430-000', '(11) 3222-1200', '', '', '', current_date - interval 100 day, "
        "'8 - ME - SIMPLES', '1', '', '', '', 'S')"));
    // One row for each branch, added before the update below, which has no where clause and so
    // reaches both.
    exec(QStringLiteral("insert into configfinanc (codigofilial) values ('00001'), ('00002')"));
    // The shop issues NF-e and its head office has a complete emitter (the invoice entry warns otherwise).
    exec(QStringLiteral("update configfinanc set EmitirNF_e='S'"));
    exec(QStringLiteral("update filiais set cnae='4711302' where codigofilial='00001'"));
    // This workstation: a simulated Bematech fiscal printer with its tax positions.
    exec(QStringLiteral("insert into ecf (id, modelo, modeloGaveta, numero, aliquota07, aliquota12, aliquota17, "
                        "aliquota25, aliquota27, substituicao, isencao, naoincide, substituicaoiss, isencaoiss, "
                        "naoincideiss, consultapreco, mensagem) values (:id, '1 - Simulado', '0', '0001', '01', '02', "
                        "'03', '04', '05', 'FF', 'II', 'NN', 'SF', 'SI', 'SN', 'S', 'Obrigado pela preferência!')"),
         {{QStringLiteral("id"), estacao}});
}

void operadores()
{
    Connection& c = _dm().ConnecDm;
    // The braces need one common element type: pair deduces const char* from the literals, so
    // names of different lengths still fit in one list.
    for (const auto& [nome, cargo] :
         {std::pair{"ANA", "Gerente"}, std::pair{"BRUNO", "Operador de caixa"}, std::pair{"CARLA", "Repositora"}}) {
        exec(QStringLiteral("insert into senhas (operador, grupo, filialacesso, codigofilial, cargo, codigovendedor, "
                            "horainiciartrabalho, horafinalizartrabalho) values (:o, 'Todos', 'Todas', '00001', :c, "
                            "'001', '00:00:00', '00:00:00')"),
             {{QStringLiteral("o"), QString::fromUtf8(nome)}, {QStringLiteral("c"), QString::fromUtf8(cargo)}});
        // The password is not part of the insert above; the access module stores it for the
        // operator named. All three operators share the same one.
        acesso::gravarSenha(c, QString::fromUtf8(nome), senha);
    }
    // ANA holds every right (the columns come from the program's own list of rights) but types her
    // password: no fingerprint is registered.
    QStringList sets;
    // Builds one assignment per right, joined with commas below, so two columns a and b would give
    // `a` = 'S', `b` = 'S'. The fingerprint column is skipped whatever its letter case. A right
    // added to the program's list reaches ANA without a change here.
    for (const QString& coluna : acesso::colunasDireitos())
        if (coluna.compare(QLatin1String("ativabiometria"), Qt::CaseInsensitive) != 0)
            sets << QStringLiteral("`%1` = 'S'").arg(coluna);
    exec(QStringLiteral("update senhas set %1 where operador = 'ANA'").arg(sets.join(QStringLiteral(", "))));
    exec(
        QStringLiteral("update senhas set rotcaixa = 'S', relcaixa = 'S', outretirada = 'S' where operador = 'BRUNO'"));
}

void produtos()
{
    // Groups come first because each subgroup row below takes its codigogrupo from grupos; for a
    // group not listed here that select finds nothing and the subgroup is left out without an
    // error.
    for (const char* g : {"MERCEARIA", "FRIOS", "CONFECÇÕES"})
        exec(QStringLiteral("insert into grupos (grupo, codigofilial) values (:g, '00001')"),
             {{QStringLiteral("g"), QString::fromUtf8(g)}});
    for (const Produto& p : kProdutos) {
        // Some values fill two columns: :k goes to custo and customedio, and :q to quantidade and
        // qtdprateleiras, so the rice starts with 120 in both.
        const Params v{
            {QStringLiteral("c"), QString::fromUtf8(p.codigo)},    {QStringLiteral("b"), QString::fromUtf8(p.barras)},
            {QStringLiteral("d"), QString::fromUtf8(p.descricao)}, {QStringLiteral("u"), QString::fromUtf8(p.unidade)},
            {QStringLiteral("p"), QString::fromUtf8(p.preco)},     {QStringLiteral("k"), QString::fromUtf8(p.custo)},
            {QStringLiteral("q"), QString::fromUtf8(p.estoque)},   {QStringLiteral("g"), QString::fromUtf8(p.grupo)},
            {QStringLiteral("s"), QString::fromUtf8(p.subgrupo)},  {QStringLiteral("se"), QString::fromUtf8(p.secao)}};
        exec(QStringLiteral("insert into produtos (codigo, codigofilial, codigobarras, descricao, unidade, precovenda, "
                            "custo, customedio, quantidade, qtdprateleiras, grupo, subgrupo, secao, fabricante, icms, "
                            "tributacao, datacadastro, operador) values (:c, '00001', :b, :d, :u, :p, :k, :k, :q, :q, "
                            ":g, :s, :se, 'NACIONAL', 17, '00', current_date, 'ANA')"),
             v);
        // Rice and beans share MERCEARIA / GRÃOS, so the second of them must add nothing. The not
        // exists test sees to that, and the six products leave five subgroups.
        exec(QStringLiteral("insert ignore into subgrupos (codigogrupo, grupo, subgrupo, codigofilial) select codigo, "
                            "grupo, :s, '00001' from grupos where grupo = :g and not exists (select 1 from subgrupos "
                            "where grupo = :g and subgrupo = :s)"),
             {{QStringLiteral("g"), QString::fromUtf8(p.grupo)}, {QStringLiteral("s"), QString::fromUtf8(p.subgrupo)}});
        exec(QStringLiteral("insert into secao (secao, codigofilial) select :se, '00001' from dual where not exists "
                            "(select 1 from secao where secao = :se)"),
             {{QStringLiteral("se"), QString::fromUtf8(p.secao)}});
    }
    exec(QStringLiteral("update produtos set grade = 'Tamanho' where codigo = '3001'"));
    for (const char* t : {"P", "M", "G", "GG"}) {
        exec(QStringLiteral("insert into grade (modelo, grade) values ('Tamanho', :t)"),
             {{QStringLiteral("t"), QString::fromUtf8(t)}});
        // The size is appended to the product code, giving 3001P, 3001M, 3001G and 3001GG. Four
        // sizes of 7.5 add up to the stock of 30 that kProdutos gives the shirt.
        exec(QStringLiteral("insert into produtosgrade (codigofilial, codigo, descricao, descricaograde, grade, "
                            "codigograde, quantidade) values ('00001', '3001', 'CAMISETA BÁSICA', 'Tamanho', :t, "
                            "concat('3001', :t), 7.5)"),
             {{QStringLiteral("t"), QString::fromUtf8(t)}});
    }
    for (const char* cor : {"Branca", "Preta", "Azul"})
        exec(QStringLiteral("insert into grade (modelo, grade) values ('Cor', :t)"),
             {{QStringLiteral("t"), QString::fromUtf8(cor)}});
    exec(QStringLiteral("insert into classe (codigofilial, codigo, descricao, percentual, somar) values "
                        "('00001', '0001', 'VAREJO', 0, 'S'), ('00001', '0002', 'ATACADO', 5, 'N'), "
                        "('00001', '0003', 'FUNCIONÁRIOS', 10, 'N')"));
    Connection& c = _dm().ConnecDm;
    // criarKit returns the number that ties the items to their kit. Item codes and descriptions
    // are typed again here and have to agree with kProdutos.
    const int cesta = pos::criarKit(c, filial, QStringLiteral("CESTA BÁSICA"));
    pos::incluirItemKit(c, cesta, QStringLiteral("789"), QStringLiteral("ARROZ TIPO 1 5KG"), Currency::fromUnits(2));
    pos::incluirItemKit(c, cesta, QStringLiteral("790"), QStringLiteral("FEIJÃO CARIOCA 1KG"), Currency::fromUnits(2));
    pos::incluirItemKit(c, cesta, QStringLiteral("791"), QStringLiteral("ÓLEO DE SOJA 900ML"), Currency::fromUnits(1));
    const int cafe = pos::criarKit(c, filial, QStringLiteral("CAFÉ DA MANHÃ"));
    pos::incluirItemKit(c, cafe, QStringLiteral("792"), QStringLiteral("AÇÚCAR CRISTAL 2KG"), Currency::fromUnits(1));
}

// The fiscal registers: the official CFOP list, the shop's operations, a fiscal class and a few rows
// of the NCM, PIS/COFINS, ST and IBPT tables.
void fiscal()
{
    exec(QStringLiteral("insert into cfops (cfop, descricao) values ('1.102', 'Compra para comercialização'), "
                        "('5.102', 'Venda de mercadoria adquirida ou recebida de terceiros'), "
                        "('6.102', 'Venda de mercadoria adquirida ou recebida de terceiros')"));
    // The codes repeat those of cfops above, and the fiscal classes below point to 5.102 and
    // 6.102, so a code changed in one of the three tables has to change in the others.
    exec(QStringLiteral("insert into nfoperacao (codigo, descricao, tipo, geraicms, tributacao) values "
                        "('1.102', 'COMPRA PARA COMERCIALIZAÇÃO', 'E', 'S', '00 '), "
                        "('5.102', 'VENDA DE MERCADORIA', 'S', 'S', '102'), "
                        "('6.102', 'VENDA DE MERCADORIA FORA DO ESTADO', 'S', 'S', '102')"));
    exec(QStringLiteral("insert into classefiscal (codigo, descricao, reducao, ICMSpadrao, tributacaoEstado, "
                        "tributacaoForaEstado, cfopestado, cfopoutroestado) values "
                        "('001', 'TRIBUTADA INTEGRALMENTE', 0, 17, '00', '00', '5.102', '6.102'), "
                        "('002', 'SUBSTITUIÇÃO TRIBUTÁRIA', 0, 17, '60', '60', '5.102', '6.102')"));
    exec(QStringLiteral("insert into tabelancm (CodigoNcm, DescricaoNcm) values "
                        "('10063021', 'Arroz semibranqueado ou branqueado, parboilizado, polido'), "
                        "('17019900', 'Outros açúcares de cana ou de beterraba'), "
                        "('61091000', 'Camisetas de malha de algodão')"));
    exec(QStringLiteral("insert into tabelacstpiscofins (codigosuspensao, cst, descricaoproduto) values "
                        "('309', '06', 'Arroz descascado, semibranqueado ou branqueado'), "
                        "('312', '06', 'Açúcar de cana')"));
    exec(QStringLiteral("insert into tabelastncm (estado, nbmsh, descricao, aliquotainterna, aliquotaimportacao, "
                        "aliquota4, aliquota7, aliquota12, grupo) values "
                        "('PE', '2523', 'Cimento de qualquer tipo', 17, 35, 29, 24, 20, 'MATERIAIS DE CONSTRUCAO')"));
    exec(QStringLiteral("insert into tabelaibpt (codigo, tipo, descricao, nacionalfederal, importadosfederal, "
                        "estadual) values ('10063021', '0', 'Arroz', 13.45, 17.95, 18.00)"));
}

void caixa()
{
    Connection& c = _dm().ConnecDm;
    // Account 00001 with subaccount 00001 is the safe, the pair named by the withdrawal further
    // down. It is marked despesa 'N', unlike the other two subaccounts.
    exec(QStringLiteral("insert into despesas (conta, codigofilial, descricao) values ('00001', '00001', 'GERAIS'), "
                        "('00002', '00001', 'PESSOAL')"));
    exec(QStringLiteral("insert into despesasub (idconta, idsubconta, codigofilial, descricao, despesa) values "
                        "('00001', '00001', '00001', 'COFRE', 'N'), ('00001', '00002', '00001', 'LIMPEZA', 'S'), "
                        "('00002', '00001', '00001', 'VALE-TRANSPORTE', 'S')"));
    exec(QStringLiteral("insert into financeira (empresa, fantasia, cnpj, cidade, estado) values "
                        "('FINANCEIRA SUL LTDA', 'FINSUL', '11.222.333/0001-81', 'RECIFE', 'PE')"));
    // Yesterday's movement adds up by itself: a credit of 350 less a debit of 270 leaves the 80 of
    // saldocaixa. It is in place before iniciarDia() runs.
    exec(QStringLiteral("insert into movimento (data, codigofilial, finalizado, saldocaixa, credito, debito) values "
                        "(current_date - interval 1 day, '00001', 'X', 80, 350, 270)"));
    // The start of the day as the main window runs it: ANA opens her till with 100.00. Then she sells
    // two packs of rice and a bag of beans for cash and takes 50.00 to the safe.
    cash::GanchosInicioDia inicio;
    // The amount handed to the hook is ignored and 100.00 is used in its place. The hook also sets
    // glb_caixaAberto itself, after the opening and its audit entry.
    inicio.abrirCaixa = [&c](Currency) {
        cash::abrirCaixa(c, sessaoAtual(), glb_versao, Currency::fromUnits(100));
        cash::auditarAbertura(c, glb_operador);
        glb_caixaAberto = 1;
    };
    cash::iniciarDia(c, inicio);
    // This address marks the work rows: it is id in vendas and EnderecoIP in caixas. gravarVenda()
    // is handed the same value, and the two deletes after it use it to remove this workstation's
    // rows alone.
    const QString ip = estacao;
    int nr = 0;
    for (const auto& [codigo, qtd, preco, total] :
         {std::tuple{"789", "2", "21.90", "43.80"}, std::tuple{"790", "1", "8.49", "8.49"}}) {
        // Description, cost and tax fields are copied from produtos, so produtos() must have run.
        // A code missing there adds no row and raises no error, and the sale would then hold fewer
        // items than its total claims.
        exec(QStringLiteral("insert into vendas (id, nrcontrole, codigofilial, operador, data, codigo, produto, "
                            "quantidade, preco, precooriginal, total, custo, icms, tributacao, unidade, embalagem) "
                            "select :ip, :nr, '00001', 'ANA', current_date, codigo, descricao, :q, :p, :p, :t, custo, "
                            "icms, tributacao, unidade, 1 from produtos where codigo = :c"),
             {{QStringLiteral("ip"), ip},
              {QStringLiteral("nr"), ++nr},
              {QStringLiteral("q"), QString::fromUtf8(qtd)},
              {QStringLiteral("p"), QString::fromUtf8(preco)},
              {QStringLiteral("t"), QString::fromUtf8(total)},
              {QStringLiteral("c"), QString::fromUtf8(codigo)}});
    }
    // The payment has to equal the sum of the items, 2 x 21.90 + 1 x 8.49 = 52.29, and the same
    // amount goes into the sale header below.
    exec(QStringLiteral("insert into caixas (EnderecoIP, tipopagamento, valor, data, dataexe, operador) values "
                        "(:ip, 'DH', 52.29, current_date, current_date, 'ANA')"),
         {{QStringLiteral("ip"), ip}});
    pos::CabecalhoVenda cab;
    cab.totalBruto = Currency::fromString(QStringLiteral("52.29"));
    cab.total = cab.totalBruto;
    cab.vendedor = QStringLiteral("001");
    cab.nome = QStringLiteral("CONSUMIDOR");
    cab.ecfNumero = QStringLiteral("001");
    // Called after both work tables are filled and before they are emptied: items and payments are
    // not passed as arguments, just the address they are stored under.
    pos::gravarVenda(c, cab, ip, filial, operador, QString());
    // The cash desk empties its work rows once the receipts are printed.
    exec(QStringLiteral("delete from vendas where id = :ip"), {{QStringLiteral("ip"), ip}});
    exec(QStringLiteral("delete from caixas where enderecoip = :ip"), {{QStringLiteral("ip"), ip}});

    // An expense entry flagged as a withdrawal. By these figures, 100.00 at the opening plus 52.29
    // from the sale less these 50.00 leaves 102.29 in cash.
    cash::LancamentoDespesa l;
    l.filial = filial;
    l.operador = operador;
    l.ip = ip;
    l.grupo = QStringLiteral("1");
    l.sangria = QStringLiteral("S");
    l.valor = Currency::fromUnits(50);
    l.conta = QStringLiteral("00001");
    l.subconta = QStringLiteral("00001");
    l.historico = QStringLiteral("DEPÓSITO NO COFRE");
    // glb_data is set by entrar(), so the session has to be open before caixa() runs.
    l.datafiscal = glb_data;
    cash::lancar(c, l);

    // BRUNO at the second workstation asks for a release that waits for a supervisor.
    exec(QStringLiteral("insert into restricoes (codigofilial, descricaofilial, ip, operador, hora, descricao, "
                        "codigoproduto, produto, camporestricao) values ('00001', 'MATRIZ', '192.168.0.16', 'BRUNO', "
                        "current_time, 'Desconto acima do permitido', '791', 'ÓLEO DE SOJA 900ML', 'descontovenda')"));
    acesso::RegistroAuditoria reg;
    reg.tabela = QStringLiteral("Acesso");
    reg.acao = QStringLiteral("Login no sistema");
    acesso::registrarAuditoria(c, reg);
}

// Banks, one account of the group, and cheques and card receivables taken at the cash desk.
void bancos()
{
    exec(QStringLiteral("insert into bancos (codigo, descricao) values (1, 'BANCO DO BRASIL'), (104, 'CAIXA'),"
                        " (237, 'BRADESCO')"));
    // The group is taken from the head office's row in filiais; if empresa() had not run, the
    // select would be empty and no account would be made.
    exec(QStringLiteral("insert into contasbanco (banco, codigobanco, agencia, conta, tipo, limite, codigofilial,"
                        " grupo) select 'BANCO DO BRASIL', 1, '1234', '55555-0', 'CORRENTE', 1000, '00001', grupo"
                        " from filiais where codigofilial = '00001'"));
    exec(QStringLiteral("insert into cheques (codigofilial, documento, codigocliente, cliente, cheque, banco, agencia,"
                        " valor, valorcheque, data, vencimento, nomecheque) values ('00001', 1, 1, 'MARIA SOUZA',"
                        " '000101', 'CAIXA', '0001', 150, 150, current_date, current_date, 'MARIA SOUZA'),"
                        " ('00001', 2, 2, 'JOSE LIMA', '000215', 'BRADESCO', '0450', 80, 80, current_date,"
                        " current_date, 'JOSE LIMA')"));
    exec(QStringLiteral("insert into movcartoes (codigofilial, documento, cartao, numero, nome, data, vencimento,"
                        " valor) values ('00001', 3, 'VISA', '4111', 'ANA PAULA', current_date, current_date, 99.9),"
                        " ('00001', 4, 'MASTER', '5500', 'CARLOS', current_date, current_date, 45)"));
}

} // namespace

// Each table that the SQL above inserts into has to be named here, or its rows would pile up, or
// clash on fixed keys such as ids 1 and 2 of empresas, when preparar() runs again. The list also
// holds tables that SQL does not fill, such as venda and auditoria.
const QStringList& tabelas()
{
    static const QStringList t{QStringLiteral("empresas"),
                               QStringLiteral("filiais"),
                               QStringLiteral("configfinanc"),
                               QStringLiteral("ecf"),
                               QStringLiteral("senhas"),
                               QStringLiteral("grupos"),
                               QStringLiteral("subgrupos"),
                               QStringLiteral("secao"),
                               QStringLiteral("grade"),
                               QStringLiteral("produtos"),
                               QStringLiteral("produtosgrade"),
                               QStringLiteral("classe"),
                               QStringLiteral("contvendapadronizada"),
                               QStringLiteral("vendapadronizada"),
                               QStringLiteral("despesas"),
                               QStringLiteral("despesasub"),
                               QStringLiteral("movimento"),
                               QStringLiteral("movdespesas"),
                               QStringLiteral("caixa"),
                               QStringLiteral("caixas"),
                               QStringLiteral("vendas"),
                               QStringLiteral("venda"),
                               QStringLiteral("contdocs"),
                               QStringLiteral("auditoria"),
                               QStringLiteral("restricoes"),
                               QStringLiteral("inicioperiodo"),
                               QStringLiteral("processo"),
                               QStringLiteral("nfoperacao"),
                               QStringLiteral("cfops"),
                               QStringLiteral("classefiscal"),
                               QStringLiteral("tabelancm"),
                               QStringLiteral("tabelacstpiscofins"),
                               QStringLiteral("tabelastncm"),
                               QStringLiteral("tabelaibpt"),
                               QStringLiteral("bancos"),
                               QStringLiteral("contasbanco"),
                               QStringLiteral("cheques"),
                               QStringLiteral("movcartoes"),
                               QStringLiteral("financeira")};
    return t;
}

void entrar()
{
    glb_ip = estacao;
    glb_filial = filial;
    glb_operador = operador;
    glb_grupo = QStringLiteral("1");
    glb_matriz = true;
    glb_tabelaProdutos = QStringLiteral("produtos");
    glb_PAF = false;
    glb_versao = QStringLiteral("1.0.0");
    glb_logoff = 0;
    Connection& c = _dm().ConnecDm;
    // The date is asked of the database and not of the local clock, so glb_data agrees with the
    // rows dated by current_date even when the two clocks differ.
    glb_data = c.scalar(QStringLiteral("select current_date")).toDate();
    config::carregarConfigFinanc(filial);
    config::carregarEcf(estacao);
    // A name before :: is looked up among namespaces and types, not functions, so this reaches the
    // namespace fiscal although a function fiscal() is declared above.
    fiscal::recarregarECF();
    // Read back from the database, so the second call in preparar() picks up the till that caixa()
    // opened.
    glb_caixaAberto = cash::caixaAberto(c, operador, filial) ? 1 : 0;
}

// Wipes the listed tables completely, so it belongs only on a database whose contents may be lost.
// The steps are not interchangeable: caixa() sells what produtos() inserted, and bancos() needs
// the branch from empresa().
void preparar()
{
    // Set before operadores() stores the passwords, so that it is already in force for those
    // calls.
    acesso::setSenhaRapidaParaTestes(true);
    Connection& c = _dm().ConnecDm;
    for (const QString& t : tabelas())
        c.execRaw(("DELETE FROM `" + t + "`").toUtf8());
    // The first of two calls: the steps below need the operator, branch and date it sets.
    // configfinanc and ecf have just been emptied, so it finds no settings there yet.
    entrar();
    // The workstation's simulated fiscal printer starts the day with no document open.
    devices::fiscalPrinter(devices::Vendor::Bematech).reset();
    empresa();
    // empresa() has now filled configfinanc and ecf, so both are loaded again; otherwise the steps
    // below would work with what entrar() got from the empty tables.
    config::carregarConfigFinanc(filial);
    config::carregarEcf(estacao);
    fiscal::recarregarECF();
    operadores();
    produtos();
    fiscal();
    caixa();
    bancos();
    entrar();
}

} // namespace app::amostra
