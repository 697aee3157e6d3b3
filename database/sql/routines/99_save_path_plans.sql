-- Triggers and procedures run on the saves of every workstation. PostgreSQL
-- compiles a statement to machine code when its plan is estimated above the
-- JIT threshold, and a statement inside a trigger is planned for transition
-- tables and set-returning functions it knows nothing about: one item save
-- used to cost tens of milliseconds of compiling for a one-row insert. None
-- of them is worth compiling, so none of them may. Functions that ask for it
-- themselves (SET jit = off in their definition) keep their own setting.
DO $$
DECLARE
    r record;
BEGIN
    FOR r IN
        SELECT p.oid::regprocedure AS signature, p.prokind
        FROM pg_proc p
        JOIN pg_namespace n ON n.oid = p.pronamespace
        WHERE n.nspname = current_schema()
          AND (p.prokind = 'p' OR p.prorettype = 'trigger'::regtype)
          AND NOT EXISTS (SELECT 1 FROM unnest(p.proconfig) c WHERE c LIKE 'jit=%')
    LOOP
        EXECUTE format('ALTER %s %s SET jit = off',
                       CASE r.prokind WHEN 'p' THEN 'PROCEDURE' ELSE 'FUNCTION' END,
                       r.signature);
    END LOOP;
END;
$$;
