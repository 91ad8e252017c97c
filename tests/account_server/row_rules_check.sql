-- Requests as the REST API makes them: a role and the JWT claims set for one transaction.
\set ON_ERROR_STOP on
\set a '''aaaaaaaa-0000-4000-8000-00000000000a'''
\set b '''bbbbbbbb-0000-4000-8000-00000000000b'''

insert into auth.users (id, email) values (:a, 'a@example.com'), (:b, 'b@example.com');

create function pg_temp.act_as(role_name text, sub uuid) returns void language plpgsql as $$
begin
  perform set_config('role', role_name, true);
  perform set_config('request.jwt.claims',
    json_build_object('sub', sub, 'role', role_name)::text, true);
end $$;

-- The owner's upsert inserts once, then updates the same row.
begin;
select pg_temp.act_as('authenticated', :a);
do $$
declare inserted boolean;
begin
  insert into public.user_preferences (user_id, language, updated_at)
    values ('aaaaaaaa-0000-4000-8000-00000000000a', 'id', now())
    on conflict (user_id) do update set language = excluded.language, updated_at = excluded.updated_at
    returning (xmax = 0) into inserted;
  assert inserted, 'the first upsert did not insert';
  insert into public.user_preferences (user_id, language, updated_at)
    values ('aaaaaaaa-0000-4000-8000-00000000000a', 'en', now())
    on conflict (user_id) do update set language = excluded.language, updated_at = excluded.updated_at
    returning (xmax = 0) into inserted;
  assert not inserted, 'the second upsert did not update';
  assert (select count(*) from public.user_preferences) = 1, 'the owner does not see exactly one row';
  assert (select language from public.user_preferences) = 'en', 'the update was lost';
end $$;
commit;

-- Another user can neither read, change, insert nor upsert the owner's row, but keeps their own.
begin;
select pg_temp.act_as('authenticated', :b);
do $$
declare changed integer;
begin
  assert (select count(*) from public.user_preferences) = 0, 'B reads A''s row';
  update public.user_preferences set language = 'id' where user_id = 'aaaaaaaa-0000-4000-8000-00000000000a';
  get diagnostics changed = row_count;
  assert changed = 0, 'B changed A''s row';
  begin
    insert into public.user_preferences (user_id, language) values ('aaaaaaaa-0000-4000-8000-00000000000a', 'id')
      on conflict (user_id) do update set language = excluded.language;
    raise exception 'B upserted A''s row';
  exception when insufficient_privilege then null;
  end;
  begin
    delete from auth.users;
    raise exception 'B deleted users';
  exception when insufficient_privilege then null;
  end;
  insert into public.user_preferences (user_id, language) values ('bbbbbbbb-0000-4000-8000-00000000000b', 'id');
  assert (select count(*) from public.user_preferences) = 1, 'B does not see exactly their own row';
  begin
    update public.user_preferences set user_id = 'aaaaaaaa-0000-4000-8000-00000000000a';
    raise exception 'B moved their row to A';
  exception when insufficient_privilege then null;
  end;
end $$;
commit;

-- The anonymous role sees nothing and writes nothing.
begin;
select pg_temp.act_as('anon', null);
do $$
begin
  assert (select count(*) from public.user_preferences) = 0, 'anon reads rows';
  begin
    insert into public.user_preferences (user_id, language) values ('aaaaaaaa-0000-4000-8000-00000000000a', 'id');
    raise exception 'anon inserted a row';
  exception when insufficient_privilege then null;
  end;
end $$;
commit;

-- Only the two languages are accepted, even from the owner.
begin;
select pg_temp.act_as('authenticated', :a);
do $$
begin
  begin
    update public.user_preferences set language = 'fr';
    raise exception 'a third language was stored';
  exception when check_violation then null;
  end;
end $$;
commit;

do $$
begin
  assert (select language from public.user_preferences where user_id = 'aaaaaaaa-0000-4000-8000-00000000000a') = 'en',
    'A''s row changed';
  assert (select count(*) from public.user_preferences) = 2, 'rows were lost or duplicated';
end $$;

-- A user's row goes with the user.
delete from auth.users where id = :b;
do $$ begin assert (select count(*) from public.user_preferences) = 1, 'the row outlived its user'; end $$;
