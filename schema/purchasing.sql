-- Trading partners on the buying side: suppliers and manufacturers, with identical columns.
-- "Excluído" in situacao marks a deleted row; new rows are active ("Ativo").

CREATE TABLE IF NOT EXISTS fornecedores (
  codigo INT NOT NULL AUTO_INCREMENT,
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  empresa VARCHAR(30) NOT NULL DEFAULT '',
  situacao VARCHAR(20) NOT NULL DEFAULT '',
  PRIMARY KEY (codigo),
  KEY idx_fornecedores_empresa (empresa)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS fabricantes (
  codigo INT NOT NULL AUTO_INCREMENT,
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  empresa VARCHAR(30) NOT NULL DEFAULT '',
  situacao VARCHAR(20) NOT NULL DEFAULT '',
  PRIMARY KEY (codigo),
  KEY idx_fabricantes_empresa (empresa)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The register's columns. A partner is known elsewhere by its fantasy name (empresa); the export
-- between the registers refuses a name the other register already holds on an active row.
ALTER TABLE fornecedores
  MODIFY situacao VARCHAR(20) NOT NULL DEFAULT 'Ativo',
  ADD COLUMN IF NOT EXISTS razaosocial VARCHAR(50) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS cgc VARCHAR(18) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS cpf VARCHAR(14) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS inscricao VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS endereco VARCHAR(50) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS numero VARCHAR(8) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS tipoEndereco VARCHAR(10) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS bairro VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS tipoBairro VARCHAR(10) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS cidade VARCHAR(30) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS estado VARCHAR(2) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS cep VARCHAR(10) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS telefone VARCHAR(15) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS telefone2 VARCHAR(15) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS telefone3 VARCHAR(15) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS fax VARCHAR(15) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS fax2 VARCHAR(15) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS fax3 VARCHAR(15) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS contato1 VARCHAR(25) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS contato2 VARCHAR(25) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS contato3 VARCHAR(25) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS email VARCHAR(50) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS observacao LONGTEXT NULL,
  ADD COLUMN IF NOT EXISTS categoria VARCHAR(30) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS retencao VARCHAR(1) NOT NULL DEFAULT '0',
  ADD COLUMN IF NOT EXISTS datacad DATE NULL,
  ADD COLUMN IF NOT EXISTS ult_compra DATE NULL,
  ADD COLUMN IF NOT EXISTS prazo_entg SMALLINT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS ped_minimo DOUBLE NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS bonificacao DECIMAL(12,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fabricante VARCHAR(1) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS fornecedor VARCHAR(1) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS codigocliente INT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS nomecliente VARCHAR(50) NOT NULL DEFAULT '',
  ADD KEY IF NOT EXISTS idx_fornecedores_cgc (cgc),
  ADD KEY IF NOT EXISTS idx_fornecedores_razao (razaosocial),
  ADD KEY IF NOT EXISTS idx_fornecedores_busca (empresa, situacao);

ALTER TABLE fabricantes
  MODIFY situacao VARCHAR(20) NOT NULL DEFAULT 'Ativo',
  ADD COLUMN IF NOT EXISTS razaosocial VARCHAR(50) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS cgc VARCHAR(18) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS cpf VARCHAR(14) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS inscricao VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS endereco VARCHAR(50) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS numero VARCHAR(8) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS tipoEndereco VARCHAR(10) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS bairro VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS tipoBairro VARCHAR(10) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS cidade VARCHAR(30) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS estado VARCHAR(2) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS cep VARCHAR(10) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS telefone VARCHAR(15) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS telefone2 VARCHAR(15) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS telefone3 VARCHAR(15) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS fax VARCHAR(15) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS fax2 VARCHAR(15) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS fax3 VARCHAR(15) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS contato1 VARCHAR(25) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS contato2 VARCHAR(25) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS contato3 VARCHAR(25) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS email VARCHAR(50) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS observacao LONGTEXT NULL,
  ADD COLUMN IF NOT EXISTS categoria VARCHAR(30) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS retencao VARCHAR(1) NOT NULL DEFAULT '0',
  ADD COLUMN IF NOT EXISTS datacad DATE NULL,
  ADD COLUMN IF NOT EXISTS ult_compra DATE NULL,
  ADD COLUMN IF NOT EXISTS prazo_entg SMALLINT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS ped_minimo DOUBLE NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS bonificacao DECIMAL(12,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fabricante VARCHAR(1) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS fornecedor VARCHAR(1) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS codigocliente INT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS nomecliente VARCHAR(50) NOT NULL DEFAULT '',
  ADD KEY IF NOT EXISTS idx_fabricantes_cgc (cgc),
  ADD KEY IF NOT EXISTS idx_fabricantes_razao (razaosocial),
  ADD KEY IF NOT EXISTS idx_fabricantes_busca (empresa, situacao);

-- Goods receipts: one header per purchase invoice received by a branch, one row per invoice line.
-- The grade split of a line lives in entradagrade (products_entry.sql).
CREATE TABLE IF NOT EXISTS moventradas (
  numero INT NOT NULL AUTO_INCREMENT,
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  nf VARCHAR(15) NOT NULL DEFAULT '',
  Documento VARCHAR(15) NOT NULL DEFAULT '',
  serie VARCHAR(3) NOT NULL DEFAULT '',
  subserie INT NOT NULL DEFAULT 0,
  modeloNF VARCHAR(2) NOT NULL DEFAULT '',
  situacaoNF VARCHAR(2) NOT NULL DEFAULT '',
  especie VARCHAR(5) NOT NULL DEFAULT '',
  codigofornecedor INT NOT NULL DEFAULT 0,
  fornecedor VARCHAR(50) NOT NULL DEFAULT '',
  UFemitente VARCHAR(2) NOT NULL DEFAULT '',
  Emitente VARCHAR(1) NOT NULL DEFAULT '',
  dataemissao DATE NULL,
  horaemissao TIME NULL,
  dataEntrada DATE NULL,
  horaentrada TIME NULL,
  data DATE NULL,
  usuario VARCHAR(10) NOT NULL DEFAULT '',
  ip VARCHAR(15) NOT NULL DEFAULT '',
  operacao VARCHAR(5) NOT NULL DEFAULT '',
  cfopentrada VARCHAR(5) NOT NULL DEFAULT '',
  tipofrete VARCHAR(1) NOT NULL DEFAULT '',
  indicadorpagamento VARCHAR(1) NOT NULL DEFAULT '',
  baseicms DECIMAL(14,2) NOT NULL DEFAULT 0,
  icms DECIMAL(12,2) NOT NULL DEFAULT 0,
  aliquotaICMS DECIMAL(7,2) NOT NULL DEFAULT 0,
  baseicmssubst DECIMAL(12,2) NOT NULL DEFAULT 0,
  icmssubst DECIMAL(12,2) NOT NULL DEFAULT 0,
  basecalculoipi DECIMAL(12,2) NOT NULL DEFAULT 0,
  ipi DECIMAL(12,2) NOT NULL DEFAULT 0,
  pis DECIMAL(10,2) NOT NULL DEFAULT 0,
  pis_st DECIMAL(10,2) NOT NULL DEFAULT 0,
  cofins DECIMAL(10,2) NOT NULL DEFAULT 0,
  cofins_st DECIMAL(10,2) NOT NULL DEFAULT 0,
  frete DECIMAL(12,2) NOT NULL DEFAULT 0,
  despesas DECIMAL(12,2) NOT NULL DEFAULT 0,
  valorseguro DECIMAL(12,2) NOT NULL DEFAULT 0,
  descontos DECIMAL(12,2) NOT NULL DEFAULT 0,
  valorprodutos DECIMAL(14,2) NOT NULL DEFAULT 0,
  valornota DECIMAL(14,2) NOT NULL DEFAULT 0,
  chave_nfe VARCHAR(44) NOT NULL DEFAULT '',
  pedidocompra INT NOT NULL DEFAULT 0,
  transferencia INT NOT NULL DEFAULT 0,
  lancada VARCHAR(1) NOT NULL DEFAULT '',
  importada VARCHAR(1) NOT NULL DEFAULT '',
  exportarfiscal VARCHAR(1) NOT NULL DEFAULT '',
  sefvalidado VARCHAR(1) NOT NULL DEFAULT '',
  confirmacao VARCHAR(1) NOT NULL DEFAULT '',
  confirmacaoprotocolo VARCHAR(30) NOT NULL DEFAULT '',
  confirmacaodata DATE NULL,
  confirmacaomotivo VARCHAR(100) NOT NULL DEFAULT '',
  confirmacaocstat VARCHAR(10) NOT NULL DEFAULT '',
  PRIMARY KEY (numero),
  KEY ix_moventradas_nf (nf, fornecedor),
  KEY ix_moventradas_fornecedor (fornecedor),
  KEY ix_moventradas_codigofornecedor (codigofornecedor),
  KEY ix_moventradas_ip (ip),
  KEY ix_moventradas_chave (chave_nfe)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS entradas (
  inc INT NOT NULL AUTO_INCREMENT,
  numero INT NOT NULL DEFAULT 0,
  sequencia INT NOT NULL DEFAULT 0,
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  codigo VARCHAR(20) NOT NULL DEFAULT '',
  codfornecedor VARCHAR(20) NOT NULL DEFAULT '',
  descricao VARCHAR(50) NOT NULL DEFAULT '',
  fornecedor VARCHAR(50) NOT NULL DEFAULT '',
  nf VARCHAR(15) NOT NULL DEFAULT '',
  serienf VARCHAR(3) NOT NULL DEFAULT '',
  modeloNF VARCHAR(2) NOT NULL DEFAULT '',
  dataemissao DATE NULL,
  dataentrada DATE NULL,
  data DATE NULL,
  usuario VARCHAR(10) NOT NULL DEFAULT '',
  quantidade DECIMAL(12,2) NOT NULL DEFAULT 0,
  QuantNF DECIMAL(10,2) NOT NULL DEFAULT 0,
  embalagem INT NOT NULL DEFAULT 1,
  unidade VARCHAR(3) NOT NULL DEFAULT '',
  qtdprateleiras DECIMAL(12,2) NOT NULL DEFAULT 0,
  qtddeposito DECIMAL(12,2) NOT NULL DEFAULT 0,
  CustoNF DECIMAL(12,2) NOT NULL DEFAULT 0,
  valorunitario DECIMAL(14,5) NOT NULL DEFAULT 0,
  totalitem DECIMAL(12,2) NOT NULL DEFAULT 0,
  totaldesconto DECIMAL(10,2) NOT NULL DEFAULT 0,
  Custo DECIMAL(14,5) NOT NULL DEFAULT 0,
  custocalculado DECIMAL(14,5) NOT NULL DEFAULT 0,
  UltCusto DECIMAL(14,5) NOT NULL DEFAULT 0,
  customedio DECIMAL(14,5) NOT NULL DEFAULT 0,
  customedioanterior DECIMAL(14,5) NOT NULL DEFAULT 0,
  quantidadeanterior DECIMAL(12,2) NOT NULL DEFAULT 0,
  quantidadeatualizada DECIMAL(12,2) NOT NULL DEFAULT 0,
  PrecoVenda DECIMAL(12,2) NOT NULL DEFAULT 0,
  PrecoAnterior DECIMAL(12,2) NOT NULL DEFAULT 0,
  precoatacado DECIMAL(12,2) NOT NULL DEFAULT 0,
  MargemLucro DECIMAL(10,2) NOT NULL DEFAULT 0,
  margemlucroliquida DECIMAL(10,2) NOT NULL DEFAULT 0,
  margemsemfinanciamento DECIMAL(10,2) NOT NULL DEFAULT 0,
  outrasdespesas DECIMAL(10,2) NOT NULL DEFAULT 0,
  valoroutrasdespesas DECIMAL(12,2) NOT NULL DEFAULT 0,
  frete DECIMAL(8,2) NOT NULL DEFAULT 0,
  ratfrete DECIMAL(12,4) NOT NULL DEFAULT 0,
  ratdespesas DECIMAL(12,4) NOT NULL DEFAULT 0,
  ratseguro DECIMAL(12,4) NOT NULL DEFAULT 0,
  ratdesconto DECIMAL(12,4) NOT NULL DEFAULT 0,
  rateiodespesas DECIMAL(12,5) NOT NULL DEFAULT 0,
  tributacao VARCHAR(3) NOT NULL DEFAULT '',
  itemICMSST VARCHAR(1) NOT NULL DEFAULT '',
  cfopentrada VARCHAR(5) NOT NULL DEFAULT '',
  operacao VARCHAR(5) NOT NULL DEFAULT '',
  IcmsEntrada DECIMAL(10,2) NOT NULL DEFAULT 0,
  icms DECIMAL(10,2) NOT NULL DEFAULT 0,
  icmsproduto DECIMAL(7,2) NOT NULL DEFAULT 0,
  percentualRedBaseCalcICMS DECIMAL(7,2) NOT NULL DEFAULT 0,
  bcicms DECIMAL(12,2) NOT NULL DEFAULT 0,
  valorICMS DECIMAL(10,2) NOT NULL DEFAULT 0,
  mva DECIMAL(8,2) NOT NULL DEFAULT 0,
  icmsst DECIMAL(10,2) NOT NULL DEFAULT 0,
  bcicmsST DECIMAL(12,2) NOT NULL DEFAULT 0,
  valoricmsST DECIMAL(10,2) NOT NULL DEFAULT 0,
  IPI DECIMAL(10,2) NOT NULL DEFAULT 0,
  cstpis VARCHAR(2) NOT NULL DEFAULT '',
  cstcofins VARCHAR(2) NOT NULL DEFAULT '',
  bcpis DECIMAL(10,2) NOT NULL DEFAULT 0,
  bccofins DECIMAL(10,2) NOT NULL DEFAULT 0,
  aliquotapis DECIMAL(7,3) NOT NULL DEFAULT 0,
  aliquotacofins DECIMAL(7,3) NOT NULL DEFAULT 0,
  pis DECIMAL(10,3) NOT NULL DEFAULT 0,
  cofins DECIMAL(10,3) NOT NULL DEFAULT 0,
  lote VARCHAR(15) NOT NULL DEFAULT '',
  vencimento DATE NULL,
  datafabricacao DATE NULL,
  grupo VARCHAR(30) NOT NULL DEFAULT '',
  subgrupo VARCHAR(30) NOT NULL DEFAULT '',
  producaonumero INT NOT NULL DEFAULT 0,
  exportarfiscal VARCHAR(1) NOT NULL DEFAULT '',
  Lancada VARCHAR(1) NOT NULL DEFAULT '',
  PRIMARY KEY (inc),
  KEY ix_entradas_numero (numero)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Supplier prices collected in price quotations, one row per supplier and product.
CREATE TABLE IF NOT EXISTS pesquisapreco (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  data DATE NULL,
  numero INT NOT NULL DEFAULT 0,
  codigo VARCHAR(20) NOT NULL DEFAULT '',
  descricao VARCHAR(50) NOT NULL DEFAULT '',
  codigofornecedor VARCHAR(10) NOT NULL DEFAULT '',
  fornecedor VARCHAR(50) NOT NULL DEFAULT '',
  custofinal DECIMAL(14,5) NOT NULL DEFAULT 0,
  quantidade DECIMAL(12,2) NOT NULL DEFAULT 0,
  total DECIMAL(14,2) NOT NULL DEFAULT 0,
  diasentrega INT NOT NULL DEFAULT 0,
  contato VARCHAR(50) NOT NULL DEFAULT '',
  observacao TEXT NULL,
  KEY ix_pesquisapreco_historico (codigo, codigofilial, data)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

ALTER TABLE entradas ADD INDEX IF NOT EXISTS ix_entradas_historico (codigo, codigofilial, data);

-- Supplier-code dictionary: a supplier's product code mapped to the shop's own code. The first row by
-- id wins where several map the same code.
CREATE TABLE IF NOT EXISTS dicodprodutos (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  codigo VARCHAR(20) NOT NULL DEFAULT '',
  descricao VARCHAR(50) NOT NULL DEFAULT '',
  fornecedor VARCHAR(50) NOT NULL DEFAULT '',
  codfornecedor VARCHAR(20) NOT NULL DEFAULT '',
  fracao INT NOT NULL DEFAULT 0,
  fracaoembala INT NOT NULL DEFAULT 0,
  cnpjcpf VARCHAR(14) NOT NULL DEFAULT '',
  KEY ix_dicodprodutos_fornecedor (fornecedor, codfornecedor),
  KEY ix_dicodprodutos_cnpj (cnpjcpf, codigo),
  KEY ix_dicodprodutos_codfornecedor (codfornecedor, cnpjcpf)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Purchase orders: one header per order, one row per product and destination branch. A goods receipt
-- linked to an order records what arrived (qtdrecebida) and closes the order when nothing differs.
CREATE TABLE IF NOT EXISTS contpedido (
  numero INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  ip VARCHAR(15) NOT NULL DEFAULT '',
  data DATE NULL,
  fornecedor VARCHAR(50) NOT NULL DEFAULT '',
  codigofornecedor INT NOT NULL DEFAULT 0,
  operador VARCHAR(10) NOT NULL DEFAULT '',
  observacao TEXT NULL,
  encerrado VARCHAR(1) NOT NULL DEFAULT 'N',
  KEY ix_contpedido_ip (ip),
  KEY ix_contpedido_fornecedor (codigofornecedor, encerrado)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The order's change count: every change of the order's items writes it first, as the claim that
-- orders two workstations changing one order.
ALTER TABLE contpedido ADD COLUMN IF NOT EXISTS alteracoes INT NOT NULL DEFAULT 0;

CREATE TABLE IF NOT EXISTS pedidocompra (
  inc INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  numero INT NOT NULL DEFAULT 0,
  numeroitem INT NOT NULL DEFAULT 0,
  codigo VARCHAR(20) NOT NULL DEFAULT '',
  produto VARCHAR(50) NOT NULL DEFAULT '',
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  quantidade DECIMAL(10,2) NOT NULL DEFAULT 0,
  custo DECIMAL(14,5) NOT NULL DEFAULT 0,
  ultcusto DECIMAL(12,2) NOT NULL DEFAULT 0,
  fornecedor VARCHAR(50) NOT NULL DEFAULT '',
  codigofornecedor VARCHAR(20) NOT NULL DEFAULT '',
  data DATE NULL,
  operador VARCHAR(10) NOT NULL DEFAULT '',
  qtdrecebida DECIMAL(10,2) NOT NULL DEFAULT 0,
  diferencaqtdrecebida DECIMAL(10,2) NOT NULL DEFAULT 0,
  KEY ix_pedidocompra_numero (numero, codigo, codigofilial)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

DELIMITER $$

-- The purchase order of a goods receipt: each order item of the entry's branch whose product the entry
-- holds receives the entry's summed quantity of that product (an order split among branches is received
-- branch by branch; an item without a branch counts for any), every item its difference, and the order
-- is closed when no item differs. Runs inside the caller's transaction.
CREATE OR REPLACE PROCEDURE AtualizarPedidoDaEntrada(IN pNumero INT, IN pPedido INT)
BEGIN
  DECLARE vFilial VARCHAR(5) DEFAULT '';
  SET vFilial = IFNULL((SELECT codigofilial FROM moventradas WHERE numero = pNumero), '');
  IF pPedido > 0 THEN
    UPDATE pedidocompra p
      JOIN (SELECT codigo, SUM(quantidade) AS q FROM entradas WHERE numero = pNumero GROUP BY codigo) s
        ON s.codigo = p.codigo
       SET p.qtdrecebida = s.q
     WHERE p.numero = pPedido AND (p.codigofilial = vFilial OR p.codigofilial = '');
    UPDATE pedidocompra SET diferencaqtdrecebida = quantidade - qtdrecebida WHERE numero = pPedido;
    UPDATE contpedido
       SET encerrado = IF(EXISTS (SELECT 1 FROM pedidocompra WHERE numero = pPedido AND diferencaqtdrecebida <> 0),
                          'N', 'S')
     WHERE numero = pPedido;
  END IF;
END$$

-- The purchase order against a goods receipt. Mode "S" records what was received and closes the order
-- when nothing differs (its own transaction when called outside one). Mode "N" changes nothing and
-- returns the order's items with what the entry holds of each product and the difference.
CREATE OR REPLACE PROCEDURE ProcessarPedidoCompra(IN pEntrada VARCHAR(20), IN pPedido VARCHAR(20), IN pModo VARCHAR(1))
BEGIN
  DECLARE vProprio INT DEFAULT 0;
  DECLARE vNum INT DEFAULT CAST(pEntrada AS SIGNED);
  DECLARE vPed INT DEFAULT CAST(pPedido AS SIGNED);
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vProprio = 1 THEN
      ROLLBACK;
    END IF;
    RESIGNAL;
  END;
  IF pModo = 'S' THEN
    IF @@in_transaction = 0 THEN
      START TRANSACTION;
      SET vProprio = 1;
    END IF;
    CALL AtualizarPedidoDaEntrada(vNum, vPed);
    IF vProprio = 1 THEN
      COMMIT;
    END IF;
  ELSE
    SELECT p.codigo, MAX(p.produto) AS produto, SUM(p.quantidade) AS quantidade,
           SUM(IF(s.q IS NULL, p.qtdrecebida, s.q)) AS recebida,
           SUM(p.quantidade) - SUM(IF(s.q IS NULL, p.qtdrecebida, s.q)) AS diferenca
      FROM pedidocompra p
      LEFT JOIN (SELECT codigo, SUM(quantidade) AS q FROM entradas WHERE numero = vNum GROUP BY codigo) s
        ON s.codigo = p.codigo
       AND (p.codigofilial = '' OR p.codigofilial = (SELECT codigofilial FROM moventradas WHERE numero = vNum))
     WHERE p.numero = vPed
     GROUP BY p.codigo ORDER BY p.codigo;
  END IF;
END$$

-- Posts goods receipt pNumero of branch pFilial: adds the received quantities to the branch's stock
-- (produtos for the head office, produtosfilial otherwise) and, in price mode "S", replaces the
-- products' costs and prices by those of the entry's last line of each product and recomputes the
-- average cost; marks header and items posted; adds the grade quantities; updates the linked purchase
-- order. Lines of one product are summed. One transaction (its own outside one); the header is claimed
-- first, so an entry already posted raises "Nota já encerrada !" and nothing changes. With a production
-- batch pProducao (above 0) it also consumes the batch's raw materials and marks the batch concluded.
-- pTransferencia is accepted for the callers that pass it and changes nothing here.
CREATE OR REPLACE PROCEDURE ProcessarEntrada(IN pFilial VARCHAR(5), IN pNumero VARCHAR(20), IN pModo VARCHAR(1),
                                             IN pOperador VARCHAR(10), IN pPedido VARCHAR(20), IN pProducao INT,
                                             IN pTransferencia VARCHAR(20))
BEGIN
  DECLARE vProprio INT DEFAULT 0;
  DECLARE vNum INT DEFAULT CAST(pNumero AS SIGNED);
  DECLARE vMatriz INT DEFAULT IF(pFilial = '00001', 1, 0);
  DECLARE vDespesas DECIMAL(14,4) DEFAULT 0;
  DECLARE vLinhas INT DEFAULT 0;
  DECLARE vCota DECIMAL(14,4) DEFAULT 0;
  DECLARE vUltima INT DEFAULT 0;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vProprio = 1 THEN
      ROLLBACK;
    END IF;
    RESIGNAL;
  END;

  IF @@in_transaction = 0 THEN
    START TRANSACTION;
    SET vProprio = 1;
  END IF;

  -- The claim: the one statement that decides which of two postings of the entry goes on.
  UPDATE moventradas SET lancada = 'X', data = CURRENT_DATE, horaentrada = CURRENT_TIME
   WHERE numero = vNum AND lancada <> 'X';
  IF ROW_COUNT() = 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nota já encerrada !';
  END IF;
  SELECT despesas INTO vDespesas FROM moventradas WHERE numero = vNum;

  -- The entry summed per product, with the values of its last line (highest inc).
  DROP TEMPORARY TABLE IF EXISTS tmp_entrada_produtos;
  CREATE TEMPORARY TABLE tmp_entrada_produtos (
    codigo VARCHAR(20) NOT NULL PRIMARY KEY, q DECIMAL(14,2), qp DECIMAL(14,2), qc DECIMAL(20,6),
    custocalculado DECIMAL(14,5), custo DECIMAL(14,5), fornecedor VARCHAR(50), precovenda DECIMAL(12,2),
    precoatacado DECIMAL(12,2), margemlucro DECIMAL(10,2), ipi DECIMAL(10,2), frete DECIMAL(8,2), lote VARCHAR(15),
    vencimento DATE NULL, datafabricacao DATE NULL) ENGINE=MEMORY;
  INSERT INTO tmp_entrada_produtos
  SELECT s.codigo, s.q, s.qp, s.qc, l.custocalculado, l.custo, l.fornecedor, l.precovenda, l.precoatacado,
         l.margemlucro, l.ipi, l.frete, l.lote, l.vencimento, l.datafabricacao
    FROM (SELECT codigo, SUM(quantidade) AS q, SUM(qtdprateleiras) AS qp, SUM(quantidade * custo) AS qc,
                 MAX(inc) AS ult
            FROM entradas WHERE numero = vNum AND lancada <> 'X' GROUP BY codigo) s
    JOIN entradas l ON l.inc = s.ult;

  -- Each statement assigns only from columns it leaves unchanged, so the order of its assignments does
  -- not matter; the product rows are locked in code order.
  IF vMatriz = 1 THEN
    UPDATE (SELECT * FROM tmp_entrada_produtos ORDER BY codigo LIMIT 18446744073709551615) s
      STRAIGHT_JOIN produtos p ON p.codigo = s.codigo AND p.codigofilial = pFilial
       SET p.qtdanterior = p.quantidade, p.customedioanterior = p.customedio,
           p.ultcusto = IF(pModo = 'S', p.custo, p.ultcusto), p.ultpreco = IF(pModo = 'S', p.precovenda, p.ultpreco);
    UPDATE (SELECT * FROM tmp_entrada_produtos ORDER BY codigo LIMIT 18446744073709551615) s
      STRAIGHT_JOIN produtos p ON p.codigo = s.codigo AND p.codigofilial = pFilial
       SET p.quantidade = p.qtdanterior + s.q, p.qtdultent = s.q, p.dataultent = CURRENT_DATE, p.marcado = 'X',
           p.operador = pOperador, p.lote = s.lote, p.vencimento = s.vencimento, p.datafabricacao = s.datafabricacao,
           p.qtdprateleiras = p.qtdprateleiras + s.qp,
           p.custo = IF(pModo = 'S', s.custocalculado, p.custo),
           p.custofornecedor = IF(pModo = 'S', s.custo, p.custofornecedor),
           p.fornecedor = IF(pModo = 'S', s.fornecedor, p.fornecedor),
           p.precovenda = IF(pModo = 'S', s.precovenda, p.precovenda),
           p.precoatacado = IF(pModo = 'S', s.precoatacado, p.precoatacado),
           p.margemlucro = IF(pModo = 'S', s.margemlucro, p.margemlucro),
           p.ipi = IF(pModo = 'S', s.ipi, p.ipi), p.frete = IF(pModo = 'S', s.frete, p.frete),
           p.dataaltpreco = IF(pModo = 'S', CURRENT_DATE, p.dataaltpreco),
           p.customedio = IF(pModo = 'S',
                             IFNULL((s.qc + (p.qtdanterior + p.qtdretida) * p.ultcusto)
                                    / NULLIF(p.qtdanterior + s.q + p.qtdretida, 0), p.customedio),
                             p.customedio);
    UPDATE entradas e JOIN produtos p ON p.codigo = e.codigo AND p.codigofilial = pFilial
      JOIN moventradas m ON m.numero = e.numero
       SET e.customedio = IF(pModo = 'S', p.customedio, e.customedio), e.quantidadeanterior = p.qtdanterior,
           e.quantidadeatualizada = p.quantidade,
           e.customedioanterior = IF(pModo = 'S', p.customedioanterior, e.customedioanterior),
           e.icms = IF(pModo = 'S', p.icms, e.icms), e.serienf = IF(pModo = 'S', LEFT(m.serie, 3), e.serienf),
           e.operacao = m.operacao
     WHERE e.numero = vNum AND e.codigofilial = pFilial;
  ELSE
    UPDATE (SELECT * FROM tmp_entrada_produtos ORDER BY codigo LIMIT 18446744073709551615) s
      STRAIGHT_JOIN produtosfilial p ON p.codigo = s.codigo AND p.codigofilial = pFilial
       SET p.qtdanterior = p.quantidade, p.customedioanterior = p.customedio,
           p.ultcusto = IF(pModo = 'S', p.custo, p.ultcusto), p.ultpreco = IF(pModo = 'S', p.precovenda, p.ultpreco);
    UPDATE (SELECT * FROM tmp_entrada_produtos ORDER BY codigo LIMIT 18446744073709551615) s
      STRAIGHT_JOIN produtosfilial p ON p.codigo = s.codigo AND p.codigofilial = pFilial
       SET p.quantidade = p.qtdanterior + s.q, p.qtdultent = s.q, p.dataultent = CURRENT_DATE, p.marcado = 'X',
           p.operador = pOperador, p.lote = s.lote, p.vencimento = s.vencimento, p.datafabricacao = s.datafabricacao,
           p.qtdprateleiras = p.qtdprateleiras + s.qp,
           p.custo = IF(pModo = 'S', s.custocalculado, p.custo),
           p.custofornecedor = IF(pModo = 'S', s.custo, p.custofornecedor),
           p.fornecedor = IF(pModo = 'S', s.fornecedor, p.fornecedor),
           p.precovenda = IF(pModo = 'S', s.precovenda, p.precovenda),
           p.precoatacado = IF(pModo = 'S', s.precoatacado, p.precoatacado),
           p.margemlucro = IF(pModo = 'S', s.margemlucro, p.margemlucro),
           p.ipi = IF(pModo = 'S', s.ipi, p.ipi), p.frete = IF(pModo = 'S', s.frete, p.frete),
           p.dataaltpreco = IF(pModo = 'S', CURRENT_DATE, p.dataaltpreco),
           p.customedio = IF(pModo = 'S',
                             IFNULL((s.qc + (p.qtdanterior + p.qtdretida) * p.ultcusto)
                                    / NULLIF(p.qtdanterior + s.q + p.qtdretida, 0), p.customedio),
                             p.customedio);
    UPDATE entradas e JOIN produtosfilial p ON p.codigo = e.codigo AND p.codigofilial = pFilial
      JOIN moventradas m ON m.numero = e.numero
       SET e.customedio = IF(pModo = 'S', p.customedio, e.customedio), e.quantidadeanterior = p.qtdanterior,
           e.quantidadeatualizada = p.quantidade,
           e.customedioanterior = IF(pModo = 'S', p.customedioanterior, e.customedioanterior),
           e.icms = IF(pModo = 'S', p.icms, e.icms), e.serienf = IF(pModo = 'S', LEFT(m.serie, 3), e.serienf),
           e.operacao = m.operacao
     WHERE e.numero = vNum AND e.codigofilial = pFilial;
  END IF;

  -- Items posted, with the header's dates and model and their share of the accessory expenses (the
  -- remainder of the division on the last line).
  SELECT COUNT(*), IFNULL(MAX(inc), 0) INTO vLinhas, vUltima FROM entradas WHERE numero = vNum;
  IF vDespesas > 0 AND vLinhas > 0 THEN
    SET vCota = TRUNCATE(vDespesas / vLinhas, 2);
  END IF;
  UPDATE entradas e JOIN moventradas m ON m.numero = e.numero
     SET e.lancada = 'X', e.data = CURRENT_DATE, e.dataentrada = m.dataEntrada, e.modeloNF = m.modeloNF,
         e.dataemissao = m.dataemissao,
         e.rateiodespesas = vCota + IF(e.inc = vUltima AND vDespesas > 0, vDespesas - vCota * vLinhas, 0)
   WHERE e.numero = vNum;
  UPDATE entradas SET customedio = custocalculado WHERE numero = vNum AND customedio = 0;

  -- Grade stock of the branch.
  UPDATE produtosgrade g
    JOIN (SELECT codigo, grade, SUM(quantidade) AS q FROM entradagrade WHERE numero = CAST(vNum AS CHAR)
           GROUP BY codigo, grade) s ON s.codigo = g.codigo AND s.grade = g.grade
     SET g.quantidade = g.quantidade + s.q
   WHERE g.codigofilial = pFilial;

  -- Keying order.
  SET @tolv_seq = 0;
  UPDATE entradas SET sequencia = (@tolv_seq := @tolv_seq + 1) WHERE numero = vNum ORDER BY inc;

  CALL AtualizarPedidoDaEntrada(vNum, CAST(pPedido AS SIGNED));

  -- An entry of production batch pProducao: the branch's raw materials lose what the batch's items
  -- consume by their products' compositions (summed per raw material, so one relative update each),
  -- and the batch and its items are marked concluded.
  IF IFNULL(pProducao, 0) > 0 THEN
    DROP TEMPORARY TABLE IF EXISTS tmp_consumo_producao;
    CREATE TEMPORARY TABLE tmp_consumo_producao (codigo VARCHAR(20) NOT NULL PRIMARY KEY, q DECIMAL(20,6))
      ENGINE=MEMORY;
    INSERT INTO tmp_consumo_producao (codigo, q)
    SELECT c.codigomateria, SUM(c.quantidade * p.quantidadeentrada)
      FROM producao p JOIN produtoscomposicao c ON c.codigo = p.codigo
     WHERE p.numero = pProducao AND p.quantidadeentrada > 0
     GROUP BY c.codigomateria;
    IF vMatriz = 1 THEN
      UPDATE (SELECT * FROM tmp_consumo_producao ORDER BY codigo LIMIT 18446744073709551615) s
        STRAIGHT_JOIN produtos p ON p.codigo = s.codigo AND p.codigofilial = pFilial
         SET p.quantidade = p.quantidade - s.q;
    ELSE
      UPDATE (SELECT * FROM tmp_consumo_producao ORDER BY codigo LIMIT 18446744073709551615) s
        STRAIGHT_JOIN produtosfilial p ON p.codigo = s.codigo AND p.codigofilial = pFilial
         SET p.quantidade = p.quantidade - s.q;
    END IF;
    DROP TEMPORARY TABLE IF EXISTS tmp_consumo_producao;
    UPDATE contproducao SET finalizado = 'S', datafinalizado = CURRENT_DATE, operadorfinalizacao = pOperador
     WHERE numero = pProducao;
    UPDATE producao SET finalizado = 'S' WHERE numero = pProducao;
  END IF;

  DROP TEMPORARY TABLE IF EXISTS tmp_entrada_produtos;
  IF vProprio = 1 THEN
    COMMIT;
  END IF;
END$$

DELIMITER ;

-- The purchase suggestion sums a branch's archived sales per product over a period: this index answers it
-- without reading the rows.
ALTER TABLE vendaarquivo ADD INDEX IF NOT EXISTS ix_vendaarquivo_sugestao (codigofilial, codigo, data, quantidade);

-- Price quotations: a header numbered by the database, the products to quote and, per product, the
-- suppliers' quotes (pesquisapreco). A quotation is open ("N") until it is concluded ("S"); every change
-- to its products and quotes is conditional on it being open.
CREATE TABLE IF NOT EXISTS contpesquisapreco (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  data DATE NULL,
  ip VARCHAR(15) NOT NULL DEFAULT '',
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  operador VARCHAR(10) NOT NULL DEFAULT '',
  descricao VARCHAR(30) NOT NULL DEFAULT '',
  concluida CHAR(1) NOT NULL DEFAULT 'N',
  dataconclusao DATE NULL,
  operadorconclusao VARCHAR(10) NOT NULL DEFAULT ''
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS itenspesquisapreco (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  numero INT NOT NULL DEFAULT 0,
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  codigo VARCHAR(20) NOT NULL DEFAULT '',
  descricao VARCHAR(50) NOT NULL DEFAULT '',
  precovenda DECIMAL(12,2) NOT NULL DEFAULT 0,
  custo DECIMAL(14,2) NOT NULL DEFAULT 0,
  ultfornecedor VARCHAR(50) NOT NULL DEFAULT '',
  ultcustofornecedor DECIMAL(12,2) NOT NULL DEFAULT 0,
  ultentrada DATE NULL,
  UNIQUE KEY ux_itenspesquisapreco (numero, codigo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

ALTER TABLE pesquisapreco ADD INDEX IF NOT EXISTS ix_pesquisapreco_numero (numero, codigo, custofinal);

-- The purchase entries report filters the posted items by entry or issue date, or finds them by invoice.
ALTER TABLE entradas
  ADD INDEX IF NOT EXISTS ix_entradas_emissao (Lancada, dataemissao),
  ADD INDEX IF NOT EXISTS ix_entradas_data (Lancada, data),
  ADD INDEX IF NOT EXISTS ix_entradas_filial_emissao (Lancada, codigofilial, dataemissao),
  ADD INDEX IF NOT EXISTS ix_entradas_filial_data (Lancada, codigofilial, data),
  ADD INDEX IF NOT EXISTS ix_entradas_nf (nf);
