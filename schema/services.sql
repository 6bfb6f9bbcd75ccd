-- Raw materials of a composed product: one row per material, the product's code in codigo.
CREATE TABLE IF NOT EXISTS produtoscomposicao (
  inc INT NOT NULL AUTO_INCREMENT,
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  codigo VARCHAR(20) NOT NULL DEFAULT '',
  PRIMARY KEY (inc),
  KEY idx_produtoscomposicao_codigo (codigo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Quotations: one row per quotation. The number is taken by the server (AUTO_INCREMENT) over every
-- branch, so a number names one document; an empty table starts at 1. ip/usuarioip hold the lock of
-- the workstation and operator editing an open quotation (situacao 0); situacao 1 = forwarded to
-- service, servico the order made from it.
CREATE TABLE IF NOT EXISTS orcamentomaster (
  numero INT NOT NULL AUTO_INCREMENT,
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  tipo INT NOT NULL DEFAULT 0,
  responsavelnome VARCHAR(15) NOT NULL DEFAULT '',
  vendedor VARCHAR(3) NOT NULL DEFAULT '',
  codigocliente VARCHAR(7) NOT NULL DEFAULT '',
  nomecliente VARCHAR(50) NOT NULL DEFAULT '',
  placa VARCHAR(7) NOT NULL DEFAULT '',
  dataabertura DATE NULL,
  vencimento DATE NULL,
  datafechamento DATE NULL,
  item VARCHAR(50) NOT NULL DEFAULT '',
  item2 VARCHAR(50) NOT NULL DEFAULT '',
  item3 VARCHAR(50) NOT NULL DEFAULT '',
  situacao INT NOT NULL DEFAULT 0,
  totalpecas DECIMAL(14,2) NOT NULL DEFAULT 0,
  totalservicos DECIMAL(14,2) NOT NULL DEFAULT 0,
  descpecas DECIMAL(14,2) NOT NULL DEFAULT 0,
  descservico DECIMAL(14,2) NOT NULL DEFAULT 0,
  total DECIMAL(14,2) NOT NULL DEFAULT 0,
  totalreal DECIMAL(14,2) NOT NULL DEFAULT 0,
  servico INT NOT NULL DEFAULT 0,
  ip VARCHAR(30) NULL,
  usuarioip VARCHAR(30) NULL,
  descppecas DECIMAL(14,2) NOT NULL DEFAULT 0,
  descpservico DECIMAL(14,2) NOT NULL DEFAULT 0,
  fpagamento VARCHAR(2) NOT NULL DEFAULT '',
  entrada DECIMAL(14,2) NOT NULL DEFAULT 0,
  pentrada DECIMAL(14,2) NOT NULL DEFAULT 0,
  parcelas INT NOT NULL DEFAULT 0,
  valorparcelas DECIMAL(14,2) NOT NULL DEFAULT 0,
  desconto INT NOT NULL DEFAULT 0,
  PRIMARY KEY (numero),
  KEY idx_orcamentomaster_filial (codigofilial, numero),
  KEY idx_orcamentomaster_nome (nomecliente)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Service orders: made directly or by approving a quotation (orcamento); closed (situacao 1) by the
-- sale that records them at the cash desk (fechadopor, documento, datafechamento).
CREATE TABLE IF NOT EXISTS servicomaster (
  numero INT NOT NULL AUTO_INCREMENT,
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  tipo INT NOT NULL DEFAULT 1,
  responsavelnome VARCHAR(15) NOT NULL DEFAULT '',
  vendedor VARCHAR(3) NOT NULL DEFAULT '',
  codigocliente VARCHAR(7) NOT NULL DEFAULT '',
  nomecliente VARCHAR(50) NOT NULL DEFAULT '',
  placa VARCHAR(7) NOT NULL DEFAULT '',
  dataabertura DATE NULL,
  vencimento DATE NULL,
  datafechamento DATE NULL,
  item VARCHAR(70) NOT NULL DEFAULT '',
  item2 VARCHAR(70) NOT NULL DEFAULT '',
  item3 VARCHAR(70) NOT NULL DEFAULT '',
  situacao INT NOT NULL DEFAULT 0,
  totalpecas DECIMAL(14,2) NOT NULL DEFAULT 0,
  totalservicos DECIMAL(14,2) NOT NULL DEFAULT 0,
  descpecas DECIMAL(14,2) NOT NULL DEFAULT 0,
  descservico DECIMAL(14,2) NOT NULL DEFAULT 0,
  total DECIMAL(14,2) NOT NULL DEFAULT 0,
  totalreal DECIMAL(14,2) NOT NULL DEFAULT 0,
  ip VARCHAR(30) NULL,
  usuarioip VARCHAR(30) NULL,
  orcamento INT NULL,
  entrega VARCHAR(10) NOT NULL DEFAULT '',
  dataentrega DATE NULL,
  fechadopor VARCHAR(10) NOT NULL DEFAULT '',
  documento INT NOT NULL DEFAULT 0,
  lancamentoporconta INT NOT NULL DEFAULT 0,
  porconta DECIMAL(14,2) NOT NULL DEFAULT 0,
  lancado INT NOT NULL DEFAULT 0,
  comissionado VARCHAR(10) NOT NULL DEFAULT '',
  descppecas DECIMAL(14,2) NOT NULL DEFAULT 0,
  descpservico DECIMAL(14,2) NOT NULL DEFAULT 0,
  fpagamento VARCHAR(2) NOT NULL DEFAULT '',
  entrada DECIMAL(14,2) NOT NULL DEFAULT 0,
  pentrada DECIMAL(14,2) NOT NULL DEFAULT 0,
  parcelas INT NOT NULL DEFAULT 0,
  valorparcelas DECIMAL(14,2) NOT NULL DEFAULT 0,
  desconto INT NOT NULL DEFAULT 0,
  PRIMARY KEY (numero),
  KEY idx_servicomaster_filial (codigofilial, numero),
  KEY idx_servicomaster_nome (nomecliente)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Items of a quotation: tipo "P" part (a product code) or "S" service (a service code); a code at most
-- once per document.
CREATE TABLE IF NOT EXISTS orcamentodetail (
  inc INT NOT NULL AUTO_INCREMENT,
  numero INT NOT NULL DEFAULT 0,
  codigo VARCHAR(14) NOT NULL DEFAULT '',
  servico VARCHAR(50) NOT NULL DEFAULT '',
  tipo VARCHAR(1) NOT NULL DEFAULT 'P',
  quantidade DECIMAL(12,3) NOT NULL DEFAULT 0,
  valorunitario DECIMAL(13,2) NOT NULL DEFAULT 0,
  subtotal DECIMAL(13,2) NOT NULL DEFAULT 0,
  situacao INT NOT NULL DEFAULT 0,
  icms DECIMAL(8,2) NOT NULL DEFAULT 0,
  tributacao VARCHAR(3) NOT NULL DEFAULT '',
  valoricms DECIMAL(13,2) NOT NULL DEFAULT 0,
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  PRIMARY KEY (inc),
  UNIQUE KEY uk_orcamentodetail_item (numero, codigo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Parts of a quotation waiting for stock: while one is here the quotation cannot be approved.
CREATE TABLE IF NOT EXISTS orcamentopendencia LIKE orcamentodetail;

-- Items of a service order; funcionario produces a service line, valordesconto is the line's share of
-- the order's discount of its group.
CREATE TABLE IF NOT EXISTS servicodetail LIKE orcamentodetail;
ALTER TABLE servicodetail
  ADD COLUMN IF NOT EXISTS funcionario VARCHAR(30) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS valordesconto DECIMAL(13,2) NOT NULL DEFAULT 0;

-- The workshop board ("Programação de entrega de serviços"): one row per scheduled order (os) with the
-- customer, the vehicle (motor), the driver, the work status and the planned delivery date and
-- half-hour slot. situacao 1 once finished, by hand on the board or by the sale of the order; rows are
-- inserted without it, so the default 0 is what shows a new row on the board display.
CREATE TABLE IF NOT EXISTS gerenciaservicos (
  id INT NOT NULL AUTO_INCREMENT,
  os INT NOT NULL DEFAULT 0,
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  situacao INT NOT NULL DEFAULT 0,
  status VARCHAR(20) NOT NULL DEFAULT '',
  datafinalizacao DATE NULL,
  horafinalizacao VARCHAR(5) NOT NULL DEFAULT '',
  PRIMARY KEY (id),
  KEY idx_gerenciaservicos_os (os, codigofilial)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
-- Databases made before the board was built keyed the rows by inc.
ALTER TABLE gerenciaservicos CHANGE COLUMN IF EXISTS inc id INT NOT NULL AUTO_INCREMENT;
ALTER TABLE gerenciaservicos
  ADD COLUMN IF NOT EXISTS cliente VARCHAR(60) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS motor VARCHAR(30) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS motorista VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS dataentrega DATE NULL,
  ADD COLUMN IF NOT EXISTS horaentrega VARCHAR(5) NOT NULL DEFAULT '';
-- The board grid, the slot check and the display read a branch's rows by delivery date and slot.
ALTER TABLE gerenciaservicos ADD INDEX IF NOT EXISTS idx_gerenciaservicos_entrega (codigofilial, dataentrega, horaentrega);

-- The delivery person of an order and the producer of a service line are an employee's first name as
-- the workshop lists it (the name up to and including its first blank, or its first 20 characters).
ALTER TABLE servicomaster MODIFY COLUMN entrega VARCHAR(50) NOT NULL DEFAULT '';
ALTER TABLE servicodetail MODIFY COLUMN funcionario VARCHAR(50) NOT NULL DEFAULT '';
-- The percentage of an order's parts and services discount a supervisor released (0: none): a discount
-- up to it needs no other release, whichever road saves, finishes or approves it.
ALTER TABLE servicomaster
  ADD COLUMN IF NOT EXISTS descpecasliberado DECIMAL(15,4) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS descservicoliberado DECIMAL(15,4) NOT NULL DEFAULT 0;
-- The service list reports read a branch's orders and quotations by opening date.
ALTER TABLE servicomaster ADD INDEX IF NOT EXISTS idx_servicomaster_abertura (codigofilial, dataabertura);
ALTER TABLE orcamentomaster ADD INDEX IF NOT EXISTS idx_orcamentomaster_abertura (codigofilial, dataabertura);
ALTER TABLE servicodetail ADD INDEX IF NOT EXISTS idx_servicodetail_codigo (codigo, tipo);
ALTER TABLE orcamentodetail ADD INDEX IF NOT EXISTS idx_orcamentodetail_codigo (codigo, tipo);

-- Approval of a quotation: claims it (situacao 0 -> 1; a quotation already approved, or approved by
-- another workstation meanwhile, changes nothing and gives 0), creates the service order with the
-- header values of the screen (the number taken by the server), copies the items and, when the branch
-- reserves stock for service orders, reserves the quantity of every part line (summed per product).
-- Gives one row: servico, the new order's number (0 when nothing was approved). All or nothing; joins
-- the caller's transaction when one is open.
DELIMITER $$
CREATE OR REPLACE PROCEDURE AprovarOrcamento(IN pOrcamento INT, IN pFilial VARCHAR(5), IN pOperador VARCHAR(15),
    IN pVendedor VARCHAR(3), IN pCodigoCliente VARCHAR(7), IN pPlaca VARCHAR(7), IN pNomeCliente VARCHAR(50),
    IN pDataAbertura DATE, IN pItem VARCHAR(50), IN pItem2 VARCHAR(50), IN pItem3 VARCHAR(50),
    IN pTotalPecas DECIMAL(14,2), IN pTotalServicos DECIMAL(14,2), IN pDescPecas DECIMAL(14,2),
    IN pDescServico DECIMAL(14,2), IN pTotal DECIMAL(14,2), IN pTotalReal DECIMAL(14,2))
BEGIN
  DECLARE vProprio INT DEFAULT 0;
  DECLARE vNovo INT DEFAULT 0;
  DECLARE vReservar VARCHAR(1) DEFAULT 'N';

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

  UPDATE orcamentomaster SET situacao = 1 WHERE numero = pOrcamento AND situacao = 0;
  IF ROW_COUNT() > 0 THEN
    INSERT INTO servicomaster (responsavelnome, vendedor, codigocliente, placa, nomecliente, dataabertura, item,
                               item2, item3, totalpecas, totalservicos, descpecas, descservico, total, totalreal,
                               orcamento, situacao, codigofilial)
      VALUES (pOperador, pVendedor, pCodigoCliente, pPlaca, pNomeCliente, pDataAbertura, pItem, pItem2, pItem3,
              pTotalPecas, pTotalServicos, pDescPecas, pDescServico, pTotal, pTotalReal, pOrcamento, 0, pFilial);
    SET vNovo = LAST_INSERT_ID();
    INSERT INTO servicodetail (numero, quantidade, codigo, servico, tipo, valorunitario, subtotal, situacao, icms,
                               tributacao, valoricms, codigofilial)
      SELECT vNovo, quantidade, codigo, servico, tipo, valorunitario, subtotal, situacao, icms, tributacao,
             valoricms, codigofilial
        FROM orcamentodetail WHERE numero = pOrcamento ORDER BY tipo, inc;
    SELECT COALESCE(MAX(abaterestoqueprevenda), 'N') INTO vReservar FROM configfinanc WHERE codigofilial = pFilial;
    IF vReservar = 'S' THEN
      IF pFilial = '00001' THEN
        UPDATE produtos p
          JOIN (SELECT codigo, SUM(quantidade) AS q FROM orcamentodetail
                 WHERE numero = pOrcamento AND tipo = 'P' GROUP BY codigo) d ON d.codigo = p.codigo
           SET p.qtdprevenda = p.qtdprevenda + d.q
         WHERE p.codigofilial = pFilial;
      ELSE
        UPDATE produtosfilial p
          JOIN (SELECT codigo, SUM(quantidade) AS q FROM orcamentodetail
                 WHERE numero = pOrcamento AND tipo = 'P' GROUP BY codigo) d ON d.codigo = p.codigo
           SET p.qtdprevenda = p.qtdprevenda + d.q
         WHERE p.codigofilial = pFilial;
      END IF;
    END IF;
    UPDATE orcamentomaster SET servico = vNovo WHERE numero = pOrcamento;
  END IF;

  IF vProprio = 1 THEN
    COMMIT;
  END IF;
  SELECT vNovo AS servico;
END$$
DELIMITER ;

-- Factory: raw materials kept apart from the product register, one row per raw material and branch.
-- custototal is quantidade x custo; every writer keeps it.
CREATE TABLE IF NOT EXISTS produtosmateriaprima (
  inc INT NOT NULL AUTO_INCREMENT,
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  codigo VARCHAR(20) NOT NULL DEFAULT '',
  descricao VARCHAR(50) NOT NULL DEFAULT '',
  quantidade DECIMAL(12,2) NOT NULL DEFAULT 0,
  unidade VARCHAR(2) NOT NULL DEFAULT '',
  custo DECIMAL(14,5) NOT NULL DEFAULT 0,
  custototal DECIMAL(14,2) NOT NULL DEFAULT 0,
  PRIMARY KEY (inc),
  KEY ix_produtosmateriaprima_descricao (codigofilial, descricao)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
CALL ChaveUnicaSePossivel('produtosmateriaprima', 'ux_produtosmateriaprima', 'codigofilial, codigo');

-- The composition of a manufactured product: the raw materials (products of the register) one unit
-- consumes, with the cost frozen when the row was added.
ALTER TABLE produtoscomposicao
  ADD COLUMN IF NOT EXISTS descricao VARCHAR(50) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS codigomateria VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS descricaomateria VARCHAR(50) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS quantidade DECIMAL(12,4) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS unidade VARCHAR(3) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS custo DECIMAL(14,5) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS custototal DECIMAL(12,5) NOT NULL DEFAULT 0;

-- Production batches: the header numbered by the database, open ("N") until concluded ("S").
CREATE TABLE IF NOT EXISTS contproducao (
  numero INT NOT NULL AUTO_INCREMENT,
  ip VARCHAR(15) NOT NULL DEFAULT '',
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  data DATE NULL,
  operador VARCHAR(10) NOT NULL DEFAULT '',
  finalizado CHAR(1) NOT NULL DEFAULT 'N',
  datafinalizado DATE NULL,
  operadorfinalizacao VARCHAR(10) NOT NULL DEFAULT '',
  PRIMARY KEY (numero),
  KEY ix_contproducao_ip (ip, numero),
  KEY ix_contproducao_finalizado (finalizado)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS producao (
  inc INT NOT NULL AUTO_INCREMENT,
  numero INT NOT NULL DEFAULT 0,
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  data DATE NULL,
  operador VARCHAR(10) NOT NULL DEFAULT '',
  codigo VARCHAR(20) NOT NULL DEFAULT '',
  produto VARCHAR(50) NOT NULL DEFAULT '',
  grade VARCHAR(20) NOT NULL DEFAULT 'nenhuma',
  grupo VARCHAR(30) NOT NULL DEFAULT '',
  subgrupo VARCHAR(30) NOT NULL DEFAULT '',
  quantidade DECIMAL(12,2) NOT NULL DEFAULT 0,
  quantidadeproduzida DECIMAL(12,2) NOT NULL DEFAULT 0,
  restante DECIMAL(12,2) NOT NULL DEFAULT 0,
  quantidadeentrada DECIMAL(12,2) NOT NULL DEFAULT 0,
  qtdprateleiras DECIMAL(14,5) NOT NULL DEFAULT 0,
  qtddeposito DECIMAL(14,5) NOT NULL DEFAULT 0,
  custoproducao DECIMAL(12,2) NOT NULL DEFAULT 0,
  custototal DECIMAL(12,2) NOT NULL DEFAULT 0,
  customaodeobra DECIMAL(12,2) NOT NULL DEFAULT 0,
  tempodeproducao TIME NULL,
  finalizado CHAR(1) NOT NULL DEFAULT 'N',
  PRIMARY KEY (inc),
  KEY ix_producao_numero (numero, codigo),
  KEY ix_producao_finalizado (finalizado, codigo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Raw-material receipts: header numbered by the database, open ("N") until closed ("S"); one item
-- per raw material.
CREATE TABLE IF NOT EXISTS contentradamateriaprima (
  numero INT NOT NULL AUTO_INCREMENT,
  ip VARCHAR(15) NOT NULL DEFAULT '',
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  fornecedor VARCHAR(50) NOT NULL DEFAULT '',
  data DATE NULL,
  operador VARCHAR(10) NOT NULL DEFAULT '',
  finalizado CHAR(1) NOT NULL DEFAULT 'N',
  datafinalizado DATE NULL,
  operadorfinalizacao VARCHAR(10) NOT NULL DEFAULT '',
  notafiscal VARCHAR(20) NOT NULL DEFAULT '',
  dataemissao DATE NULL,
  PRIMARY KEY (numero),
  KEY ix_contentradamateriaprima_ip (ip, numero),
  KEY ix_contentradamateriaprima_finalizado (finalizado)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS entradamateriaprima (
  inc INT NOT NULL AUTO_INCREMENT,
  numero INT NOT NULL DEFAULT 0,
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  codigomateria VARCHAR(20) NOT NULL DEFAULT '',
  descricao VARCHAR(50) NOT NULL DEFAULT '',
  unidade VARCHAR(2) NOT NULL DEFAULT '',
  quantidade DECIMAL(12,2) NOT NULL DEFAULT 0,
  custo DECIMAL(14,2) NOT NULL DEFAULT 0,
  data DATE NULL,
  operador VARCHAR(10) NOT NULL DEFAULT '',
  finalizado CHAR(1) NOT NULL DEFAULT '',
  PRIMARY KEY (inc),
  KEY ix_entradamateriaprima_numero (numero, codigomateria)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

DELIMITER $$

-- Concludes production batch pNumero: claims it (open "N" to concluded "S"; a batch concluded elsewhere
-- raises "Lote já encerrado !" and nothing changes), puts the whole planned quantity of each item into
-- the entry (the deposit gets what is not destined to the shelves), writes a goods-receipt header and
-- its items (not yet posted, so that ProcessarEntrada's claim takes them) and posts them with
-- ProcessarEntrada, which consumes the raw materials and marks the items. Everything in the batch's
-- branch. One transaction (its own outside one). pEntrada returns the goods-receipt number.
CREATE OR REPLACE PROCEDURE ConcluirProducao(IN pNumero INT, IN pOperador VARCHAR(10), IN pIp VARCHAR(15),
                                             OUT pEntrada INT)
BEGIN
  DECLARE vProprio INT DEFAULT 0;
  DECLARE vFilial VARCHAR(5) DEFAULT '';
  DECLARE vTotal DECIMAL(14,2) DEFAULT 0;
  DECLARE vEmpresa VARCHAR(50) DEFAULT '';
  DECLARE vUF VARCHAR(2) DEFAULT '';
  DECLARE vSerie VARCHAR(5) DEFAULT '';
  DECLARE vEspecie VARCHAR(5) DEFAULT '';
  DECLARE vModelo VARCHAR(2) DEFAULT '';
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

  UPDATE contproducao SET finalizado = 'S', datafinalizado = CURRENT_DATE, operadorfinalizacao = pOperador
   WHERE numero = pNumero AND finalizado = 'N';
  IF ROW_COUNT() = 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Lote já encerrado !';
  END IF;
  SELECT codigofilial INTO vFilial FROM contproducao WHERE numero = pNumero;

  UPDATE producao SET quantidadeentrada = quantidade, qtddeposito = quantidade - qtdprateleiras
   WHERE numero = pNumero;

  SELECT IFNULL(SUM(p.quantidade * c.custototal), 0) INTO vTotal
    FROM producao p JOIN produtoscomposicao c ON c.codigo = p.codigo AND c.codigofilial = p.codigofilial
   WHERE p.numero = pNumero;
  SELECT IFNULL(MAX(empresa), ''), IFNULL(MAX(estado), '') INTO vEmpresa, vUF FROM filiais WHERE codigofilial = vFilial;
  SELECT IFNULL(MAX(serieNF), ''), IFNULL(MAX(especieNF), ''), IFNULL(MAX(LEFT(modeloDocFiscal, 2)), '')
    INTO vSerie, vEspecie, vModelo FROM configfinanc WHERE codigofilial = vFilial;

  INSERT INTO moventradas (codigofilial, nf, fornecedor, dataemissao, baseicms, icms, baseicmssubst, icmssubst, ipi,
                           frete, despesas, valorprodutos, valornota, data, usuario, cfopentrada, tipofrete, serie,
                           descontos, ip, especie, UFemitente, horaemissao, basecalculoipi, modeloNF, situacaoNF,
                           lancada, Emitente)
  VALUES (vFilial, '', vEmpresa, CURRENT_DATE, vTotal, 0, 0, 0, 0, 0, 0, vTotal, vTotal, CURRENT_DATE, pOperador,
          '1.102', '1', LEFT(vSerie, 3), 0, pIp, vEspecie, vUF, CURRENT_TIME, 0, vModelo, 'N', '', 'P');
  SET pEntrada = LAST_INSERT_ID();

  INSERT INTO entradas (numero, producaonumero, codigo, descricao, lancada, quantidade, custo, customedio,
                        custocalculado, data, dataemissao, usuario, codigofilial, grupo, subgrupo, fornecedor, nf,
                        qtdprateleiras, qtddeposito)
  SELECT pEntrada, numero, codigo, produto, '', quantidade, custototal / NULLIF(quantidade, 0),
         custototal / NULLIF(quantidade, 0), custototal / NULLIF(quantidade, 0), CURRENT_DATE, CURRENT_DATE,
         pOperador, vFilial, grupo, subgrupo, ' ', '', qtdprateleiras, qtddeposito
    FROM producao WHERE numero = pNumero ORDER BY inc;

  CALL ProcessarEntrada(vFilial, CAST(pEntrada AS CHAR), 'N', pOperador, '0', pNumero, '0');

  IF vProprio = 1 THEN
    COMMIT;
  END IF;
END$$

-- Closes raw-material receipt pNumero: claims it (open "N" to closed "S"; closed elsewhere raises
-- "Entrada já encerrada !"), refuses an item whose raw material has no row in the receipt's branch
-- (naming its code), and adds the received quantities, summed per raw material, to the branch's raw
-- materials with their total cost kept. One transaction (its own outside one).
CREATE OR REPLACE PROCEDURE EncerrarEntradaMateriaPrima(IN pNumero INT, IN pOperador VARCHAR(10))
BEGIN
  DECLARE vProprio INT DEFAULT 0;
  DECLARE vFilial VARCHAR(5) DEFAULT '';
  DECLARE vFalta VARCHAR(20) DEFAULT NULL;
  DECLARE vTexto VARCHAR(200);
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

  UPDATE contentradamateriaprima SET finalizado = 'S', datafinalizado = CURRENT_DATE, operadorfinalizacao = pOperador
   WHERE numero = pNumero AND finalizado = 'N';
  IF ROW_COUNT() = 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Entrada já encerrada !';
  END IF;
  SELECT codigofilial INTO vFilial FROM contentradamateriaprima WHERE numero = pNumero;

  SELECT MIN(e.codigomateria) INTO vFalta FROM entradamateriaprima e
   WHERE e.numero = pNumero
     AND NOT EXISTS (SELECT 1 FROM produtosmateriaprima m WHERE m.codigo = e.codigomateria AND m.codigofilial = vFilial);
  IF vFalta IS NOT NULL THEN
    SET vTexto = CONCAT('Matéria prima ', vFalta, ' não cadastrada na filial ', vFilial, ' !');
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = vTexto;
  END IF;

  -- A single-table update assigns left to right: the total uses the new quantity.
  UPDATE produtosmateriaprima m
     SET m.quantidade = m.quantidade + (SELECT SUM(e.quantidade) FROM entradamateriaprima e
                                          WHERE e.numero = pNumero AND e.codigomateria = m.codigo),
         m.custototal = m.quantidade * m.custo
   WHERE m.codigofilial = vFilial
     AND m.codigo IN (SELECT codigomateria FROM entradamateriaprima WHERE numero = pNumero);

  IF vProprio = 1 THEN
    COMMIT;
  END IF;
END$$

DELIMITER ;
