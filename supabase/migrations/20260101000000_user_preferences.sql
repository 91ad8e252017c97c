-- One row per user with the interface language; each signed-in user reads and writes only their own row.

create table public.user_preferences (
  user_id    uuid primary key references auth.users (id) on delete cascade,
  language   text not null default 'en' check (language in ('en', 'id')),
  updated_at timestamptz not null default now()
);

alter table public.user_preferences enable row level security;

-- An upsert needs all three: the insert check, and on conflict the update rules and the select rule.
create policy "Users read their own preferences"
  on public.user_preferences for select to authenticated
  using ((select auth.uid()) = user_id);

create policy "Users insert their own preferences"
  on public.user_preferences for insert to authenticated
  with check ((select auth.uid()) = user_id);

create policy "Users update their own preferences"
  on public.user_preferences for update to authenticated
  using ((select auth.uid()) = user_id)
  with check ((select auth.uid()) = user_id);

grant select, insert, update on table public.user_preferences to authenticated;
