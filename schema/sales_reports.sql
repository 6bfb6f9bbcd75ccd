-- Sales reports, sellers, commissions and staff. A seller is one row per branch and code (the unique
-- key refuses a code two workstations insert at once); the operators' screen offers the active sellers
-- of a branch and the sale receipt prints the seller's name.

CREATE TABLE IF NOT EXISTS vendedores (
  id INT NOT NULL AUTO_INCREMENT,
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  codigo VARCHAR(3) NOT NULL DEFAULT '',
  nome VARCHAR(30) NOT NULL DEFAULT '',
  ativo CHAR(1) NOT NULL DEFAULT 'S',
  PRIMARY KEY (id),
  UNIQUE KEY ux_vendedores_filial_codigo (codigofilial, codigo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The seller register's columns: address, goals, commission percentages (by item class A to J and by
-- payment type), documents and contacts, category.
ALTER TABLE vendedores
  ADD COLUMN IF NOT EXISTS endereco VARCHAR(30) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS bairro VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS cidade VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS cep VARCHAR(10) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS estado VARCHAR(2) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS cotamensal DECIMAL(12,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS cotaqtdmensal DECIMAL(12,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS a DECIMAL(8,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS b DECIMAL(8,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS c DECIMAL(8,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS d DECIMAL(8,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS e DECIMAL(8,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS f DECIMAL(8,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS g DECIMAL(8,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS h DECIMAL(8,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS i DECIMAL(8,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS j DECIMAL(8,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS dinheiro DECIMAL(8,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS cheque DECIMAL(8,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS cartao DECIMAL(8,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS crediario DECIMAL(8,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS financeira DECIMAL(8,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS recebimento DECIMAL(8,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS devolucaovenda DECIMAL(8,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS devolucaorec DECIMAL(8,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS cpf VARCHAR(11) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS cnpj VARCHAR(14) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS inscricao VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS rg VARCHAR(15) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS telefone1 VARCHAR(15) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS telefone2 VARCHAR(15) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS telefone VARCHAR(15) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS email VARCHAR(60) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS observacao TEXT NULL,
  ADD COLUMN IF NOT EXISTS categoria VARCHAR(12) NOT NULL DEFAULT 'Vendedor',
  ADD COLUMN IF NOT EXISTS data DATE NULL,
  ADD COLUMN IF NOT EXISTS senha VARCHAR(20) NOT NULL DEFAULT '';

-- Employees paid in multiples of the minimum wage: the salary follows the wage set in the branch's
-- parameters.
ALTER TABLE funcionarios
  ADD COLUMN IF NOT EXISTS codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS salario DECIMAL(12,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS qtdsalario DECIMAL(6,2) NOT NULL DEFAULT 0;

-- The employee register: identity, address, documents, dates, function, and a two-level hierarchy
-- (nivelhierarquia '1' the administrator, '0' a collaborator under the employee idhierarquia names).
-- A date left empty is stored as 1899-12-30, the zero date of the register's date fields. The
-- database keeps one administrator: the generated column is 1 for level '1' and NULL otherwise, and
-- its unique key refuses a second one, whichever workstation writes it.
ALTER TABLE funcionarios
  ADD COLUMN IF NOT EXISTS endereco VARCHAR(40) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS bairro VARCHAR(25) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS cep VARCHAR(10) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS cidade VARCHAR(25) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS telefone VARCHAR(15) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS celular VARCHAR(15) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS cpf VARCHAR(18) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS identidade VARCHAR(15) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS pis VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS dataadmissao DATE NULL,
  ADD COLUMN IF NOT EXISTS demissao DATE NULL,
  ADD COLUMN IF NOT EXISTS funcao VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS datanascimento DATE NULL,
  ADD COLUMN IF NOT EXISTS observacao TEXT NULL,
  ADD COLUMN IF NOT EXISTS dataultferias DATE NULL,
  ADD COLUMN IF NOT EXISTS dataacertocontas DATE NULL,
  ADD COLUMN IF NOT EXISTS sexo VARCHAR(1) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS email VARCHAR(60) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS nivelhierarquia VARCHAR(1) NOT NULL DEFAULT '0',
  ADD COLUMN IF NOT EXISTS idhierarquia INT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS administradorunico TINYINT AS (IF(nivelhierarquia = '1', 1, NULL)) PERSISTENT,
  ADD INDEX IF NOT EXISTS ix_funcionarios_filial_nome (codigofilial, nome),
  ADD INDEX IF NOT EXISTS ix_funcionarios_superior (idhierarquia);
ALTER TABLE funcionarios MODIFY COLUMN qtdsalario DECIMAL(7,2) NOT NULL DEFAULT 0;
DELIMITER $$
-- The administrator's unique key, added when the rows allow it (at most one administrator); otherwise
-- a notice names them and the register's own check still refuses a further one.
CREATE OR REPLACE PROCEDURE FuncionariosChaveAdministrador()
BEGIN
  DECLARE vAdministradores INT DEFAULT 0;
  IF NOT EXISTS (SELECT 1 FROM information_schema.statistics WHERE table_schema = DATABASE()
                  AND table_name = 'funcionarios' AND index_name = 'ux_funcionarios_administrador') THEN
    SELECT COUNT(*) INTO vAdministradores FROM funcionarios WHERE nivelhierarquia = '1';
    IF vAdministradores <= 1 THEN
      ALTER TABLE funcionarios ADD UNIQUE KEY IF NOT EXISTS ux_funcionarios_administrador (administradorunico);
    ELSE
      INSERT INTO esquemaavisos (data, aviso)
      VALUES (NOW(), CONCAT('Chave única ux_funcionarios_administrador não criada em funcionarios: ',
                            vAdministradores, ' administradores'));
    END IF;
  END IF;
END$$
DELIMITER ;
CALL FuncionariosChaveAdministrador();

-- The employee's account: advances (debito) posted by cash withdrawals, settlements (credito) posted
-- by the statement; marcado is the statement's selection, quitado 'S' once an advance is settled.
ALTER TABLE movfuncionarios
  MODIFY COLUMN historico VARCHAR(150) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS credito DECIMAL(15,4) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS marcado VARCHAR(1) NOT NULL DEFAULT 'N',
  ADD COLUMN IF NOT EXISTS quitado VARCHAR(1) NOT NULL DEFAULT 'N',
  ADD INDEX IF NOT EXISTS ix_movfuncionarios_codigo_data (codigo, data);

-- The sales reports read the closed days' sale items by period and branch.
ALTER TABLE vendaarquivo ADD INDEX IF NOT EXISTS ix_vendaarquivo_data_filial (data, codigofilial);
-- The sales-by-product detail of one branch groups its items by product: this index hands them over
-- in product order, so the server neither reads the other branches' items nor builds a grouping table.
ALTER TABLE vendaarquivo ADD INDEX IF NOT EXISTS ix_vendaarquivo_filial_codigo (codigofilial, codigo, data);

-- Commission by product class: one row per seller, day and class, a sales row and a return row apart,
-- priced with the seller's percentage for the class. A scratch table rebuilt at each computation; every
-- row carries the workstation key in id, so two workstations computing at once never touch each other's
-- rows.
CREATE TABLE IF NOT EXISTS comissao (
  inc BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  id VARCHAR(15) NOT NULL DEFAULT '',
  vendedor VARCHAR(3) NOT NULL DEFAULT '',
  data DATE NULL,
  comissao VARCHAR(1) NOT NULL DEFAULT '',
  valor DECIMAL(12,2) NOT NULL DEFAULT 0,
  devolucao DECIMAL(12,2) NOT NULL DEFAULT 0,
  desconto DECIMAL(12,2) NOT NULL DEFAULT 0,
  percentual DECIMAL(8,2) NOT NULL DEFAULT 0,
  valorcomissao DECIMAL(12,2) NOT NULL DEFAULT 0,
  valorcomisdev DECIMAL(12,2) NOT NULL DEFAULT 0,
  valorliquido DECIMAL(12,2) NOT NULL DEFAULT 0,
  comissaodev VARCHAR(1) NOT NULL DEFAULT '',
  ItensVendidos INT NOT NULL DEFAULT 0,
  ItensDevolvidos INT NOT NULL DEFAULT 0,
  KEY ix_comissao_id (id, codigofilial, vendedor, data)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

DELIMITER $$

-- Rebuilds and prices this workstation's commission rows of a branch and period. pGeral = 1: every
-- seller of the branch, grouped by class, day and seller, all this workstation's rows deleted first,
-- commissions rounded to the cent. pGeral = 0: one seller, grouped by class and day, that seller's
-- rows of the branch deleted first (only when pRefazer = 1; otherwise the stored rows are priced
-- again), commissions truncated to the cent. The percentage is the column a..j of the class in the
-- seller's row of the branch; other classes earn nothing. "abater encargos" (pAbater = 1) leaves the
-- charges out of the sales value; returns never carry them. All or nothing: a failure leaves the
-- previous rows whole. Returns one row: the number of return groups read (NULL when not rebuilt).
CREATE OR REPLACE PROCEDURE CalcularComissao(IN pIp VARCHAR(15), IN pFilial VARCHAR(5), IN pInicio DATE,
                                             IN pFim DATE, IN pVendedor VARCHAR(3), IN pGeral TINYINT,
                                             IN pAbater TINYINT, IN pRefazer TINYINT)
BEGIN
  DECLARE vPropria INT DEFAULT 0;
  DECLARE vGrupos INT DEFAULT NULL;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropria = 1 THEN
      ROLLBACK;
    END IF;
    RESIGNAL;
  END;
  IF pIp IS NULL OR pIp = '' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'CalcularComissao: estação sem identificação';
  END IF;
  IF @@in_transaction = 0 THEN
    SET vPropria = 1;
    START TRANSACTION;
  END IF;

  IF pGeral = 1 OR pRefazer = 1 THEN
    IF pGeral = 1 THEN
      DELETE FROM comissao WHERE id = pIp;
    ELSE
      DELETE FROM comissao WHERE id = pIp AND vendedor = pVendedor AND codigofilial = pFilial;
    END IF;
    INSERT INTO comissao (codigofilial, id, vendedor, data, comissao, valor, desconto)
      SELECT pFilial, pIp, vendedor, data, comissao,
             ROUND(SUM(IF(pAbater = 1, total, total + rateioencargos)) - SUM(ratdesc), 2), ROUND(SUM(ratdesc), 2)
        FROM vendaarquivo
       WHERE quantidade > 0 AND data BETWEEN pInicio AND pFim AND codigofilial = pFilial AND cancelado = 'N'
         AND (pGeral = 1 OR vendedor = pVendedor)
       GROUP BY comissao, data, vendedor;
    INSERT INTO comissao (codigofilial, id, vendedor, data, comissao, devolucao, desconto)
      SELECT pFilial, pIp, vendedor, data, comissao, ROUND(SUM(total) - SUM(ratdesc), 2), ROUND(SUM(ratdesc), 2)
        FROM vendaarquivo
       WHERE quantidade < 0 AND data BETWEEN pInicio AND pFim AND codigofilial = pFilial AND cancelado = 'N'
         AND (pGeral = 1 OR vendedor = pVendedor)
       GROUP BY comissao, data, vendedor;
    SET vGrupos = ROW_COUNT();
  END IF;

  UPDATE comissao c
    LEFT JOIN vendedores v ON v.codigo = c.vendedor AND v.codigofilial = pFilial
     SET c.percentual = COALESCE(CASE UPPER(c.comissao)
           WHEN 'A' THEN v.a WHEN 'B' THEN v.b WHEN 'C' THEN v.c WHEN 'D' THEN v.d WHEN 'E' THEN v.e
           WHEN 'F' THEN v.f WHEN 'G' THEN v.g WHEN 'H' THEN v.h WHEN 'I' THEN v.i WHEN 'J' THEN v.j END, 0)
   WHERE c.id = pIp AND c.codigofilial = pFilial AND c.data BETWEEN pInicio AND pFim
     AND (pGeral = 1 OR c.vendedor = pVendedor);

  IF pGeral = 1 THEN
    UPDATE comissao
       SET valorliquido = ROUND((valor - devolucao) * (percentual / 100), 2),
           valorcomissao = ROUND(valor * (percentual / 100), 2)
     WHERE id = pIp AND codigofilial = pFilial AND data BETWEEN pInicio AND pFim AND valor > 0;
    UPDATE comissao
       SET valorliquido = ROUND(devolucao * (percentual / 100), 2),
           valorcomisdev = ROUND(devolucao * (percentual / 100), 2)
     WHERE id = pIp AND codigofilial = pFilial AND data BETWEEN pInicio AND pFim AND devolucao < 0;
  ELSE
    UPDATE comissao
       SET valorliquido = TRUNCATE((valor - devolucao) * (percentual / 100), 2),
           valorcomissao = TRUNCATE(valor * (percentual / 100), 2)
     WHERE id = pIp AND codigofilial = pFilial AND data BETWEEN pInicio AND pFim AND vendedor = pVendedor
       AND valor > 0;
    UPDATE comissao
       SET valorliquido = TRUNCATE(devolucao * (percentual / 100), 2),
           valorcomisdev = TRUNCATE((devolucao - valor) * (percentual / 100), 2)
     WHERE id = pIp AND codigofilial = pFilial AND data BETWEEN pInicio AND pFim AND vendedor = pVendedor
       AND devolucao < 0;
  END IF;

  IF vPropria = 1 THEN
    COMMIT;
  END IF;
  SELECT vGrupos AS gruposdevolucao;
END$$

DELIMITER ;
